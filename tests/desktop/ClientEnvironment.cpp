/*
 * Gives a client program a predictable font and a UTF-8 character type. The written font
 * configuration and the check for the font use the same text, so the check answers for the setup
 * the client gets. ClientEnvironment only passes on the configuration's path, so WriteFontConfig
 * has to have written that file before the client reads it.
 */
#include "ClientEnvironment.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace desktop {
namespace {

std::string FontConfigText(const std::string& family) {
  // Strong binding makes the matcher weigh the prepended family above the language. The font
  // directories are listed because this text includes no system configuration that would supply
  // them.
  return R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <match target="pattern">
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>)" +
         family + R"(</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>monospace</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans Mono</string></edit>
  </match>
</fontconfig>
)";
}

// The locale variable that decides the character type, and its value; nothing when none is set.
std::optional<std::pair<std::string, std::string>> CharacterTypeSetting() {
  // The order is the C library's precedence: LC_ALL overrides LC_CTYPE, which overrides LANG. An
  // empty value counts as unset.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return std::make_pair(name, value);
  }
  return std::nullopt;
}

bool NamesUtf8(std::string value) {
  // Goes through unsigned char because tolower is undefined for other negative values.
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return value.find("utf-8") != std::string::npos || value.find("utf8") != std::string::npos;
}

}  // namespace

void WriteFontConfig(const std::filesystem::path& path, const std::string& family) {
  std::ofstream file(path);
  file << FontConfigText(family);
  // Flushing brings out write errors that the destructor would swallow; a failed open shows here
  // too.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::optional<std::string> FontMissing(const std::string& family) {
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcConfigCreate(),
                                                                     FcConfigDestroy);
  const std::string text = FontConfigText(family);
  if (!FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(text.c_str()),
                                      FcTrue) ||
      !FcConfigBuildFonts(config.get())) {
    return "the font configuration for " + family + " does not load";
  }
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
      FcNameParse(reinterpret_cast<const FcChar8*>(":family=sans-serif")), FcPatternDestroy);
  // FcFontMatch needs both substitutions first: this one applies the rules that put the family
  // before sans-serif, the next fills in properties the pattern leaves open.
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
      FcFontMatch(config.get(), pattern.get(), &result), FcPatternDestroy);
  // Will point into the matched pattern's storage, so it is not freed here and is valid only while
  // match lives.
  FcChar8* matched = nullptr;
  if (match == nullptr ||
      FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch) {
    return "no sans-serif font at all";
  }
  // Matching returns the closest font even when the wanted one is absent, so only the name tells
  // whether it is installed.
  if (family != reinterpret_cast<const char*>(matched)) {
    return family + " is not installed (sans-serif is " + reinterpret_cast<const char*>(matched) +
           ")";
  }
  return std::nullopt;
}

ChildProcess::Environment ClientEnvironment(const std::filesystem::path& fontConfig) {
  ChildProcess::Environment environment{{"FONTCONFIG_FILE", fontConfig.string()}};
  // C.UTF-8 where the test's own environment gives no UTF-8 character type, in the variable
  // that decides it, so the other categories stay as they are.
  const auto setting = CharacterTypeSetting();
  if (!setting) {
    environment.emplace_back("LC_CTYPE", "C.UTF-8");
  } else if (!NamesUtf8(setting->second)) {
    // LANG=de_DE.ISO-8859-1 adds LC_CTYPE=C.UTF-8, which overrides LANG for the character type
    // alone. LC_ALL has to be replaced itself, since it would override LC_CTYPE.
    environment.emplace_back(setting->first == "LANG" ? "LC_CTYPE" : setting->first, "C.UTF-8");
  }
  // A sanitized build reports leaks of its own; those of the X libraries are not ours to mend.
  environment.emplace_back(
      "LSAN_OPTIONS", std::string("suppressions=") + LSAN_SUPPRESSIONS + ":print_suppressions=0");
  return environment;
}

}  // namespace desktop
