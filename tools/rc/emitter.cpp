/*
 * Builds the generated source as one string, `out`, from the innermost data outwards. An Emit
 * function appends the arrays its data needs to `out` and returns a short expression, such as an
 * array's name, that the enclosing row uses to refer to them. Rows wait in a vector until their
 * array is written, so the arrays they name always stand earlier in the file, as C++ requires.
 * Callers therefore must not append the start of a definition before they have called the
 * functions that supply its fields.
 */
#include "tools/rc/emitter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/rc/cpp_literal.h"

namespace rc {

namespace {

constexpr std::size_t kBytesPerLine = 16;

// `value` is finished C++ text and is inserted as it stands, so strings must already have gone
// through Utf16Literal.
struct Field {
    std::string_view name;
    std::string value;
};

// "{.name = value, ...}": designated initialisers, so the generated source says which value
// is which and fails to compile if a field of the runtime struct moves.
std::string Braced(const std::vector<Field>& fields) {
    std::string text = "{";
    for (const Field& field : fields) {
        // A size above 1 means something follows the opening brace, so a separator is due: x = 1
        // and y = 2 become "{.x = 1, .y = 2}".
        text += (text.size() > 1 ? ", ." : ".") + std::string(field.name) + " = " + field.value;
    }
    return text + "}";
}

// long long holds the signed and the unsigned 32-bit values alike, so a control id of -1 is
// written as -1.
std::string Number(long long value) {
    return std::to_string(value);
}

std::string Rect(const ScriptRect& rect) {
    return Braced({{"x", Number(rect.x)},
                   {"y", Number(rect.y)},
                   {"cx", Number(rect.cx)},
                   {"cy", Number(rect.cy)}});
}

// Writes `constexpr type name[] = {rows};` and returns what initialises a span of it: the
// name, or {} when there are no rows, since C++ has no empty arrays.
std::string EmitArray(std::string& out, std::string_view type, const std::string& name,
                      const std::vector<std::string>& rows) {
    if (rows.empty()) {
        return "{}";
    }
    // The array is written in one go, with nothing else emitted between its rows; what the rows
    // refer to must be in `out` by now.
    out += "constexpr " + std::string(type) + " " + name + "[] = {\n";
    for (const std::string& row : rows) {
        out += "    " + row + ",\n";
    }
    out += "};\n\n";
    return name;
}

std::string EmitControls(std::string& out, const ScriptDialog& dialog) {
    std::vector<std::string> rows;
    for (const ScriptControl& control : dialog.controls) {
        rows.push_back(Braced({{"id", Number(control.id)},
                               {"windowClass", Utf16Literal(control.windowClass)},
                               {"style", Hex32(control.style)},
                               {"exStyle", Hex32(control.exStyle)},
                               {"rect", Rect(control.rect)},
                               {"caption", Utf16Literal(control.caption)}}));
    }
    // The id makes the name: dialog 101 gets kDialog101Controls. Ids must therefore differ among
    // dialogs that have controls, or the generated source would define one name twice.
    return EmitArray(out, "ControlTemplate", "kDialog" + Number(dialog.id) + "Controls", rows);
}

std::string EmitDialogs(std::string& out, const std::vector<ScriptDialog>& dialogs) {
    std::vector<std::string> rows;
    for (const ScriptDialog& dialog : dialogs) {
        // The row is built while EmitControls, its last field, appends to `out`. That is harmless
        // because the row itself goes to the vector, and it puts the controls of each dialog ahead
        // of kDialogs.
        rows.push_back(Braced({{"id", Number(dialog.id)},
                               {"language", Hex(dialog.language)},
                               {"style", Hex32(dialog.style)},
                               {"exStyle", Hex32(dialog.exStyle)},
                               {"rect", Rect(dialog.rect)},
                               {"caption", Utf16Literal(dialog.caption)},
                               {"pointSize", Number(dialog.pointSize)},
                               {"weight", Number(dialog.weight)},
                               {"italic", dialog.italic ? "true" : "false"},
                               {"charset", Number(dialog.charset)},
                               {"faceName", Utf16Literal(dialog.faceName)},
                               {"controls", EmitControls(out, dialog)}}));
    }
    return EmitArray(out, "DialogTemplate", "kDialogs", rows);
}

std::string EmitStrings(std::string& out, const std::vector<ScriptString>& strings) {
    std::vector<std::string> rows;
    for (const ScriptString& entry : strings) {
        rows.push_back(Braced({{"id", Number(entry.id)},
                               {"language", Hex(entry.language)},
                               {"text", Utf16Literal(entry.text)}}));
    }
    return EmitArray(out, "StringResource", "kStrings", rows);
}

// Writes the bytes as rows of up to kBytesPerLine: 40 bytes make lines of 16, 16 and 8. EmitArray
// adds the comma after each line, so only the commas within a line are written here. No bytes
// means no array, and "{}" is returned.
std::string EmitBytes(std::string& out, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size(); start += kBytesPerLine) {
        std::string line;
        for (std::size_t i = start; i < bytes.size() && i < start + kBytesPerLine; ++i) {
            line += (i == start ? "" : ", ") + Hex(bytes[i]);
        }
        lines.push_back(line);
    }
    return EmitArray(out, "BYTE", name, lines);
}

std::string EmitIconGroups(std::string& out, const std::vector<ScriptIcon>& icons) {
    std::vector<std::string> rows;
    for (const ScriptIcon& icon : icons) {
        const std::string prefix = "kIcon" + Number(icon.id);
        std::vector<std::string> images;
        for (const ScriptIconImage& image : icon.images) {
            // Numbered from 1 by the images already collected, so the name must be made before the
            // push_back. The word between the numbers keeps icon 1, image 12 (kIcon1Image12) apart
            // from icon 11, image 2 (kIcon11Image2).
            const std::string name =
                prefix + "Image" + Number(static_cast<long long>(images.size()) + 1);
            images.push_back(Braced({{"width", Number(image.width)},
                                     {"height", Number(image.height)},
                                     {"bitCount", Number(image.bitCount)},
                                     {"dib", EmitBytes(out, name, image.dib)}}));
        }
        // Comes after the loop because the IconImage rows name the byte arrays it wrote;
        // kIconGroups in turn names the IconImage arrays.
        rows.push_back(
            Braced({{"id", Number(icon.id)},
                    {"language", Hex(icon.language)},
                    {"images", EmitArray(out, "IconImage", prefix + "Images", images)}}));
    }
    return EmitArray(out, "IconGroup", "kIconGroups", rows);
}

std::string EmitAcceleratorTables(std::string& out,
                                  const std::vector<ScriptAcceleratorTable>& tables) {
    std::vector<std::string> rows;
    for (const ScriptAcceleratorTable& table : tables) {
        std::vector<std::string> entries;
        for (const ScriptAccelerator& entry : table.entries) {
            entries.push_back(Braced({{"flags", Hex(entry.flags)},
                                      {"key", Hex(entry.key)},
                                      {"command", Number(entry.command)}}));
        }
        const std::string name = "kAccelerators" + Number(table.id);
        // A table without entries still gets its row, with {} for the entries, so its id is not
        // lost.
        rows.push_back(Braced({{"id", Number(table.id)},
                               {"language", Hex(table.language)},
                               {"entries", EmitArray(out, "AcceleratorEntry", name, entries)}}));
    }
    return EmitArray(out, "AcceleratorTable", "kAcceleratorTables", rows);
}

// The four parts in the order stored, as a plain list such as "{1, 2, 0, 7}"; array elements have
// no names to designate.
std::string VersionNumber(const std::array<std::uint16_t, 4>& parts) {
    std::string text;
    for (const std::uint16_t part : parts) {
        // `text` is empty only before the first part, which is what chooses the brace over the
        // comma.
        text += text.empty() ? "{" : ", ";
        text += Number(part);
    }
    return text + "}";
}

std::string EmitVersionStrings(std::string& out, const ScriptVersion& version) {
    std::vector<std::string> tables;
    for (const ScriptStringTable& table : version.stringTables) {
        std::vector<std::string> strings;
        for (const ScriptVersionString& entry : table.strings) {
            strings.push_back(
                Braced({{"name", Utf16Literal(entry.name)}, {"value", Utf16Literal(entry.value)}}));
        }
        // Named by position, not by key: a key is free text and need not form a C++ identifier. A
        // script has at most one version resource, so numbers counted from 1 within it are unique
        // in the whole output.
        const std::string name =
            "kVersionStrings" + Number(static_cast<long long>(tables.size()) + 1);
        tables.push_back(Braced({{"key", Utf16Literal(table.key)},
                                 {"strings", EmitArray(out, "VersionString", name, strings)}}));
    }
    return EmitArray(out, "VersionStringTable", "kVersionTables", tables);
}

std::string EmitVersionVars(std::string& out, const ScriptVersion& version) {
    std::vector<std::string> vars;
    for (const ScriptVersionVar& var : version.vars) {
        std::vector<std::string> values;
        for (const std::uint16_t value : var.values) {
            values.push_back(Hex(value));
        }
        const std::string name = "kVersionVar" + Number(static_cast<long long>(vars.size()) + 1);
        // The WORD array is appended while this row is being built, and kVersionVars, which names
        // it, follows after the loop.
        vars.push_back(Braced(
            {{"name", Utf16Literal(var.name)}, {"values", EmitArray(out, "WORD", name, values)}}));
    }
    return EmitArray(out, "VersionVar", "kVersionVars", vars);
}

// The result initialises a pointer, not a span: a script without a version gives nullptr, any
// other the address of the single kVersion object.
std::string EmitVersion(std::string& out, const std::optional<ScriptVersion>& version) {
    if (!version) {
        return "nullptr";
    }
    // Completed before the definition is begun: the last two fields append arrays to `out`, which
    // would land in the middle of kVersion if its opening text were already there.
    const std::string fields = Braced({{"id", Number(version->id)},
                                       {"language", Hex(version->language)},
                                       {"fileVersion", VersionNumber(version->fileVersion)},
                                       {"productVersion", VersionNumber(version->productVersion)},
                                       {"fileFlagsMask", Hex32(version->fileFlagsMask)},
                                       {"fileFlags", Hex32(version->fileFlags)},
                                       {"fileOS", Hex32(version->fileOS)},
                                       {"fileType", Hex32(version->fileType)},
                                       {"fileSubtype", Hex32(version->fileSubtype)},
                                       {"stringTables", EmitVersionStrings(out, *version)},
                                       {"vars", EmitVersionVars(out, *version)}});
    out += "constexpr VersionInfo kVersion = " + fields + ";\n\n";
    return "&kVersion";
}

}  // namespace

std::string EmitResourceTables(const ResourceScript& script, std::string_view scriptName) {
    std::string out = "// Generated by image_rc from " + std::string(scriptName) +
                      ". Edit the script, not this file.\n"
                      "#include \"platform/user/resource_table.h\"\n\n"
                      "namespace user {\n\nnamespace {\n\n";
    // Built before the unnamed namespace is closed, so that the arrays land inside it. A braced
    // list is evaluated left to right, which fixes the order of the output: dialogs, strings,
    // icons, accelerators, version.
    const std::string table =
        Braced({{"dialogs", EmitDialogs(out, script.dialogs)},
                {"strings", EmitStrings(out, script.strings)},
                {"iconGroups", EmitIconGroups(out, script.icons)},
                {"acceleratorTables", EmitAcceleratorTables(out, script.acceleratorTables)},
                {"version", EmitVersion(out, script.version)}});
    out += "}  // namespace\n\n";
    // Placed after the unnamed namespace because a name inside it could not be reached from other
    // source files. constinit makes the generated file fail to compile if the table would need
    // code to run at start-up.
    out += "constinit const ResourceTable kModuleResources = " + table + ";\n\n";
    out += "}  // namespace user\n";
    return out;
}

}  // namespace rc
