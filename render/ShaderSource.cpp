#include "render/ShaderSource.h"

#include "render/SceneLayout.h"

#include <charconv>
#include <regex>
#include <set>
#include <sstream>

namespace Skyhog {
namespace {

// Each file's lines are numbered from its number times this on, so that a
// compile log names the file in its line number as well: not every driver
// reports the source number that "#line" gives (Mesa reports 0 throughout).
constexpr long LineBand = 100000;

// The "#line" directive for line `line` of file `number`.
std::string lineMark(int number, int line)
{
    return "#line " + std::to_string(number * LineBand + line) + ' ' + std::to_string(number) + '\n';
}

// The shortest text that reads back as the same float, always with a point,
// so that GLSL takes it as a float.
std::string floatText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// The name inside `#include "name"`, or nothing when the line is not an include.
std::optional<std::string> includedName(const std::string& line)
{
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)"\s*$)re");
    std::smatch match;
    if (!std::regex_match(line, match, include)) return std::nullopt;
    return match[1].str();
}

class Assembler {
public:
    Assembler(const std::string& folder, const ReadFile& read) : folder_(folder), read_(read) {}

    // Appends text, of the file with the given source number, from its line `first` on.
    void append(const std::string& text, int number, int first, AssembledShader& out)
    {
        std::istringstream lines(text);
        std::string line;
        int lineNumber = 0;
        while (std::getline(lines, line)) {
            if (++lineNumber < first) continue;
            const auto name = includedName(line);
            if (!name) {
                out.text += line + '\n';
                continue;
            }
            include(*name, out);
            out.text += lineMark(number, lineNumber + 1);
        }
    }

private:
    void include(const std::string& name, AssembledShader& out)
    {
        if (!seen_.insert(name).second) return; // already in
        const std::string path = folder_ + name;
        const auto text = read_(path);
        if (!text) {
            out.missing.push_back(path);
            out.text += "#error could not read " + name + '\n';
            return;
        }
        const int number = static_cast<int>(out.files.size());
        out.files.push_back(path);
        out.text += lineMark(number, 1);
        append(*text, number, 1, out);
    }

    std::string folder_;
    const ReadFile& read_;
    std::set<std::string> seen_;
};

} // namespace

AssembledShader assembleShader(const std::string& path, const std::string& text, const std::string& definitions,
                               const ReadFile& read)
{
    AssembledShader out;
    out.files.push_back(path);
    const std::size_t slash = path.find_last_of('/');
    Assembler assembler(slash == std::string::npos ? std::string() : path.substr(0, slash + 1), read);

    // "#version" must come first; everything else follows it.
    const std::size_t lineEnd = text.find('\n');
    const std::string firstLine = text.substr(0, lineEnd);
    const bool versioned = firstLine.rfind("#version", 0) == 0;
    if (versioned) out.text = firstLine + '\n';
    out.text += definitions;
    out.text += lineMark(0, versioned ? 2 : 1);
    assembler.append(text, 0, versioned ? 2 : 1, out);
    return out;
}

std::string sharedDefinitions()
{
    namespace Layout = Scene::Layout;
    const glm::vec3 haze = Layout::HazeColour;
    return "#define SEA_LEVEL " + floatText(Layout::WaterLevel) + "\n" + "#define HAZE_COLOR vec3(" +
        floatText(haze.r) + ", " + floatText(haze.g) + ", " + floatText(haze.b) + ")\n" + "#define CHASE_DISTANCE " +
        floatText(Layout::ChaseDistance) + "\n" + "#define REFLECTION_DROP " + floatText(Layout::ReflectionDrop) +
        "\n" + "#define SEA_SHIFT " + floatText(Layout::SeaShift) + "\n";
}

std::string withFileNames(const std::string& log, const std::vector<std::string>& files)
{
    static const std::regex source(R"(^((?:ERROR|WARNING): )?\d+([:(])(\d+))");
    std::istringstream lines(log);
    std::string line, out;
    while (std::getline(lines, line)) {
        std::smatch match;
        long at = -1;
        if (std::regex_search(line, match, source)) {
            const std::string digits = match[3].str();
            std::from_chars(digits.data(), digits.data() + digits.size(), at);
        }
        const long file = at / LineBand;
        if (at >= 0 && file < static_cast<long>(files.size())) {
            line = match[1].str() + files[static_cast<std::size_t>(file)] + match[2].str() +
                std::to_string(at % LineBand) + match.suffix().str();
        }
        out += line + '\n';
    }
    if (!log.empty() && log.back() != '\n' && !out.empty()) out.pop_back();
    return out;
}

} // namespace Skyhog
