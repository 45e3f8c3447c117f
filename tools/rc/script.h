// The resources of a compiled script, as the parser builds them and the emitter writes them.
// Texts are UTF-8 here; the emitter spells them as UTF-16.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rc {

// Position and size in dialog units.
struct ScriptRect {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
};

struct ScriptControl {
    std::int32_t id = 0;
    std::string windowClass{};
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    ScriptRect rect{};
    std::string caption{};
};

struct ScriptDialog {
    std::uint16_t id = 0;
    std::uint16_t language = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    ScriptRect rect{};
    std::string caption{};
    std::uint16_t pointSize = 0;
    std::uint16_t weight = 0;
    bool italic = false;
    std::uint8_t charset = 0;
    std::string faceName{};
    std::vector<ScriptControl> controls{};
};

struct ScriptString {
    std::uint16_t id = 0;
    std::uint16_t language = 0;
    std::string text{};
};

struct ScriptIconImage {
    int width = 0;
    int height = 0;
    std::uint16_t bitCount = 0;
    std::vector<std::uint8_t> dib{};
};

struct ScriptIcon {
    std::uint16_t id = 0;
    std::uint16_t language = 0;
    std::vector<ScriptIconImage> images{};
};

// One key of an accelerator table: a virtual key with FVIRTKEY and the modifier flags it
// needs exactly (FCONTROL, FSHIFT, FALT), and the command it gives.
struct ScriptAccelerator {
    std::uint8_t flags = 0;
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};

struct ScriptAcceleratorTable {
    std::uint16_t id = 0;
    std::uint16_t language = 0;
    std::vector<ScriptAccelerator> entries{};  // in script order
};

struct ScriptVersionString {
    std::string name{};
    std::string value{};
};

struct ScriptStringTable {
    std::string key{};
    std::vector<ScriptVersionString> strings{};
};

struct ScriptVersionVar {
    std::string name{};
    std::vector<std::uint16_t> values{};
};

struct ScriptVersion {
    std::uint16_t id = 0;
    std::uint16_t language = 0;
    std::array<std::uint16_t, 4> fileVersion{};
    std::array<std::uint16_t, 4> productVersion{};
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::vector<ScriptStringTable> stringTables{};
    std::vector<ScriptVersionVar> vars{};
};

struct ResourceScript {
    std::vector<ScriptDialog> dialogs{};
    std::vector<ScriptString> strings{};
    std::vector<ScriptIcon> icons{};
    std::vector<ScriptAcceleratorTable> acceleratorTables{};
    std::optional<ScriptVersion> version{};
};

}  // namespace rc
