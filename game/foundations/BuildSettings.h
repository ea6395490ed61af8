#pragma once
// Settings of the build, in content/settings.json: the web addresses the game opens and the
// advertising service's identifiers. Read once a context, on first use.
#include <string>
#include <vector>

namespace game {

struct PromotedTitle {
  std::string name;
  std::string url;
};

struct BuildSettings {
  std::string storeUrl;       // this game's store page (the rate buttons)
  std::string makerUrl;       // the store page listing the maker's titles
  std::string shareUrl;       // a social network's share address for this game's store page
  std::string otherTitleUrl;  // the store page of one other title
  std::vector<PromotedTitle> promotedTitles;  // the 22 promotion buttons, in order
  std::string videoGameId;    // the video ads' game identifier
  bool videoSupported = true;
  bool videoTestMode = false;

  // Reads a settings file; a bad one logs its error and leaves the defaults (no addresses).
  static BuildSettings load(const std::string& file);
};

// The settings of the content in use (the context's), read on first use.
const BuildSettings& buildSettings();

}  // namespace game
