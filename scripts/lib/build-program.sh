# shellcheck shell=bash
# Sourced by the scripts that start the program, from the repository's top folder.
#
# build_program: installs what the build needs and builds the program in the default build,
# as $built_program. Fails as the build does.

# shellcheck disable=SC2034  # for the scripts that source this
built_program=build/default/ui/image-processing

build_program() {
    scripts/install-deps
    cmake --preset default >/dev/null
    cmake --build --preset default --target image-processing
}
