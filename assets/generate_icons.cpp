// Writes the gear and resource icons as SVG sources in the client's palette,
// and the credits file that names each icon's set, author and licence.
//
// The icons come from the Game Icons set in its Iconify JSON form (fetched and
// checked by scripts/setup): every icon is a 512 x 512 body of paths filled
// with currentColor. Each chosen icon is drawn in the palette's ink with a dark
// outline behind it, so that it reads on the dark panels and on the field; the
// build then renders the SVG to PNG with rsvg-convert.
//
// Usage: generate_icons <icons.json> <info.json> <icon list> <svg folder> <credits file>
// The icon list has one "art-path icon-name" pair a line; '#' starts a comment.
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iostream>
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

std::vector<std::pair<std::string, std::string>> ReadList(const std::filesystem::path& path) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::istringstream lines(ReadFile(path));
  std::string line;
  while (std::getline(lines, line)) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string artPath, icon, extra;
    if (!(words >> artPath)) continue;
    if (!(words >> icon) || (words >> extra)) throw std::runtime_error("bad icon list line: " + line);
    rows.emplace_back(artPath, icon);
  }
  return rows;
}

std::string Restyle(const std::string& body, int width, int height) {
  // A margin of 24 units keeps the 28-unit outline inside the picture.
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-24 -24 " << width + 48 << ' ' << height + 48
      << "\" width=\"" << width + 48 << "\" height=\"" << height + 48 << "\" color=\"" << Ink << "\">\n"
      << "<g stroke=\"" << Outline << "\" stroke-width=\"28\" stroke-linejoin=\"round\" paint-order=\"stroke\">" << body
      << "</g>\n</svg>\n";
  return svg.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: generate_icons <icons.json> <info.json> <icon list> <svg folder> <credits file>\n";
    return 2;
  }
  try {
    const rapidjson::Document set = ParseJson(argv[1]);
    const rapidjson::Document info = ParseJson(argv[2]);
    const auto rows = ReadList(argv[3]);
    const std::filesystem::path svgFolder = argv[4];

    if (!set.HasMember("icons") || !set["icons"].IsObject()) throw std::runtime_error("icons.json has no icons");
    const rapidjson::Value& icons = set["icons"];
    const std::string setName = Member(info, "name");
    const std::string author = Member(info["author"], "name");
    const std::string authorUrl = Member(info["author"], "url");
    const std::string licence = Member(info["license"], "title");
    const std::string licenceUrl = Member(info["license"], "url");

    std::ostringstream credits;
    credits << "Gear and resource icons\n\n"
            << "These icons are from the " << setName << " set by " << author << " (" << authorUrl << "),\n"
            << "under " << licence << " (" << licenceUrl << "),\n"
            << "taken from the npm package @iconify-json/game-icons 1.2.4. They were restyled\n"
            << "for this client: recoloured and given a dark outline.\n\n";
    for (const auto& [artPath, name] : rows) {
      if (!icons.HasMember(name.c_str())) throw std::runtime_error("the set has no icon \"" + name + "\"");
      const rapidjson::Value& icon = icons[name.c_str()];
      const std::string body = Member(icon, "body");
      WriteFile(svgFolder / (artPath + ".svg"),
                Restyle(body, Dimension(icon, set, "width"), Dimension(icon, set, "height")));
      credits << artPath << ".png: \"" << name << "\" by " << author << ", " << licence << "\n";
    }
    WriteFile(argv[5], credits.str());
  } catch (const std::exception& error) {
    std::cerr << "generate_icons: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
