// Writes the gear, resource and technique icons as SVG sources in the client's
// palette, and the credits file that names each icon's set, author and licence.
//
// The icons come from the Game Icons set in its Iconify JSON form (fetched and
// checked by scripts/setup): every icon is a 512 x 512 body of paths filled
// with currentColor. Each chosen icon is drawn in the palette's ink with a dark
// outline behind it, so that it reads on the dark panels and on the field; the
// build then renders the SVG to PNG with rsvg-convert.
//
// Usage: generate_icons <icons.json> <info.json> <svg folder> <credits file> <icon list>...
// An icon list has one "art-path icon-name [#rrggbb]" row a line, the colour
// being the ink to draw that icon in instead of the palette's; a line that
// starts with '#' is a comment. No two rows of all the lists may draw the same
// icon in the same ink: rows that share an icon are told apart by their ink.
#include <rapidjson/document.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* Ink = "#E5DCC6";      // the palette's main text colour
constexpr const char* Outline = "#0E1214";  // the palette's shade

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  const std::filesystem::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + part.string());
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + part.string());
  }
  std::filesystem::rename(part, path);
}

rapidjson::Document ParseJson(const std::filesystem::path& path) {
  rapidjson::Document document;
  const std::string text = ReadFile(path);
  document.Parse(text.c_str(), text.size());
  if (document.HasParseError() || !document.IsObject()) throw std::runtime_error(path.string() + " is not JSON");
  return document;
}

std::string Member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject() || !object.HasMember(name) || !object[name].IsString())
    throw std::runtime_error(std::string("missing text \"") + name + "\"");
  return object[name].GetString();
}

int Dimension(const rapidjson::Value& icon, const rapidjson::Document& set, const char* name) {
  if (icon.HasMember(name) && icon[name].IsInt()) return icon[name].GetInt();
  if (set.HasMember(name) && set[name].IsInt()) return set[name].GetInt();
  return 16;  // the Iconify default
}

struct Row {
  std::string artPath, icon, ink;
};

bool IsColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

void ReadList(const std::filesystem::path& path, std::vector<Row>& rows) {
  std::istringstream lines(ReadFile(path));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    Row row;
    if (!(words >> row.artPath) || row.artPath[0] == '#') continue;
    std::string extra;
    if (!(words >> row.icon) || ((words >> row.ink) && !IsColour(row.ink)) || (words >> extra))
      throw std::runtime_error("bad icon list line: " + line);
    if (row.ink.empty()) row.ink = Ink;
    rows.push_back(std::move(row));
  }
}

// Two rows that would draw the same picture: the same icon in the same ink.
void RefuseLookalikes(const std::vector<Row>& rows) {
  std::map<std::pair<std::string, std::string>, std::string> seen;
  for (const Row& row : rows) {
    const auto [at, fresh] = seen.emplace(std::make_pair(row.icon, row.ink), row.artPath);
    if (!fresh) {
      throw std::runtime_error(row.artPath + " and " + at->second + " would both draw \"" + row.icon + "\" in " +
                               row.ink + ": give one an ink of its own");
    }
  }
}

std::string Restyle(const std::string& body, int width, int height, const std::string& ink) {
  // A margin of 24 units keeps the 28-unit outline inside the picture.
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-24 -24 " << width + 48 << ' ' << height + 48
      << "\" width=\"" << width + 48 << "\" height=\"" << height + 48 << "\" color=\"" << ink << "\">\n"
      << "<g stroke=\"" << Outline << "\" stroke-width=\"28\" stroke-linejoin=\"round\" paint-order=\"stroke\">" << body
      << "</g>\n</svg>\n";
  return svg.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: generate_icons <icons.json> <info.json> <svg folder> <credits file> <icon list>...\n";
    return 2;
  }
  try {
    const rapidjson::Document set = ParseJson(argv[1]);
    const rapidjson::Document info = ParseJson(argv[2]);
    const std::filesystem::path svgFolder = argv[3];
    std::vector<Row> rows;
    for (int i = 5; i < argc; ++i) ReadList(argv[i], rows);
    RefuseLookalikes(rows);

    if (!set.HasMember("icons") || !set["icons"].IsObject()) throw std::runtime_error("icons.json has no icons");
    const rapidjson::Value& icons = set["icons"];
    const std::string setName = Member(info, "name");
    const std::string author = Member(info["author"], "name");
    const std::string authorUrl = Member(info["author"], "url");
    const std::string licence = Member(info["license"], "title");
    const std::string licenceUrl = Member(info["license"], "url");

    std::ostringstream credits;
    credits << "Gear, resource and technique icons\n\n"
            << "These icons are from the " << setName << " set by " << author << " (" << authorUrl << "),\n"
            << "under " << licence << " (" << licenceUrl << "),\n"
            << "taken from the npm package @iconify-json/game-icons 1.2.4. They were restyled\n"
            << "for this client: recoloured and given a dark outline.\n\n";
    for (const Row& row : rows) {
      if (!icons.HasMember(row.icon.c_str())) throw std::runtime_error("the set has no icon \"" + row.icon + "\"");
      const rapidjson::Value& icon = icons[row.icon.c_str()];
      const std::string body = Member(icon, "body");
      WriteFile(svgFolder / (row.artPath + ".svg"),
                Restyle(body, Dimension(icon, set, "width"), Dimension(icon, set, "height"), row.ink));
      credits << row.artPath << ".png: \"" << row.icon << "\" by " << author << ", " << licence << "\n";
    }
    WriteFile(argv[4], credits.str());
  } catch (const std::exception& error) {
    std::cerr << "generate_icons: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
