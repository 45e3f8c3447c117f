/*
 * Writes a generator's finished bytes to the one path its command line names, and returns 0, or 2
 * for a wrong argument count or a failed write.
 */
#include "tools/dib_writer/generated_file.h"

#include <fstream>
#include <iostream>

namespace dib {

int WriteGeneratedFile(int argc, char** argv, const std::vector<std::uint8_t>& bytes) {
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "generator") << " OUTPUT\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, as the stream stays failed.
    if (!file.flush()) {
        std::cerr << argv[0] << ": cannot write '" << argv[1] << "'\n";
        return 2;
    }
    return 0;
}

}  // namespace dib
