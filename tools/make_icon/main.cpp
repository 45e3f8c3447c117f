// Writes the program's icon. Regenerate the committed copy with
//   make_icon res/image.ico
#include "tools/dib_writer/generated_file.h"
#include "tools/make_icon/icon_file_writer.h"

int main(int argc, char** argv) {
    return dib::WriteGeneratedFile(argc, argv, icon::MakeIconFile());
}
