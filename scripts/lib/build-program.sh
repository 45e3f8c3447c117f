# shellcheck shell=bash
# Sourced by the scripts that start the program, from the repository's top folder.
#
# build_program: installs what the build needs and builds the program in the default build,
# as $built_program, with what the README's Install commands take from that build (the theme
# icons, the compressed manual page and changelog), but not the tests. Fails as the build does.

# shellcheck disable=SC2034  # for the scripts that source this
built_program=build/default/ui/image-processing

build_program() {
    scripts/install-deps
    cmake --preset default >/dev/null
    cmake --build --preset default --target image-processing program_icons package_documents
}
