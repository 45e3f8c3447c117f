// Writes the sample picture. Regenerate the committed copy with
//   make_sample samples/4.bmp
#include "tools/dib_writer/generated_file.h"
#include "tools/make_sample/sample_picture.h"

int main(int argc, char** argv) {
    return dib::WriteGeneratedFile(argc, argv, sample::MakeSamplePicture());
}
