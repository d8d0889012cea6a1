/*
 * Turns the argument list into a LaunchOptions value or a single error message. Parse walks the
 * arguments once from left to right: flags set a bool, while the other options take the next
 * argument as their value, check it and store it. The first bad option ends the walk and the
 * half-filled result is dropped, so a caller gets a complete set or nullopt. Options not given
 * keep the struct's defaults, and a repeated option's later value replaces the earlier one.
 */
#include "platform/engine/LaunchOptions.h"

#include <charconv>

namespace Tovrin::Engine {

// Nothing ties this text to the chain of names in Parse, so a new option has to be added in both.
std::string LaunchOptions::Usage() {
  return "usage: quirra-jigsaw [options]\n"
         "  --headless                 no window; software rendering\n"
         "  --frames N                 run N frames, then exit\n"
         "  --fixed-dt SECONDS         advance the clock by SECONDS every frame\n"
         "  --screenshot PATH          write the last frame as PNG\n"
         "  --data-dir DIR             keep saves, cache and pictures under DIR\n"
         "  --assets DIR|ARCHIVE       built-in content: the assets folder or its packed archive\n"
         "  --device phone|tablet|WxH@DPI[,safe=T,R,B,L|,safe=T,B]\n"
         "  --input-script FILE        run a touch script frame by frame\n"
         "  --showcase                 the developer showcase of widgets and screens instead of the game\n"
         "  --sandbox PICTURE          a bare play screen with PICTURE\n"
         "  --sandbox-puzzle ID        a bare play screen with the catalogue puzzle ID\n"
         "  --difficulty N             pieces per side for --sandbox (6, 8, 10, 12, 15, 20)\n"
         "  --window-height PIXELS     window height (default: fits the display)\n"
         "  --renderer auto|gpu|software  who draws the window (auto: the GPU, unless its GL runs on the CPU)\n"
         "  --database-url URL         the hosted leaderboard database (default: on this device)\n"
         "  --database-token-file FILE its access token\n"
         "  --time-service URL         base address of the internet time service\n"

         "  --ads SETTINGS             demo ad network: off, or fill=,load=,show=,skip=,fail= (also QUIRRA_ADS)\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  LaunchOptions o;
  // A null error pointer is allowed: the message is then dropped and the caller still gets
  // nullopt.
  auto fail = [&](std::string why) -> std::optional<LaunchOptions> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  auto toInt = [](const std::string& s, int& out) {
    // from_chars stops at the first character it cannot use, so the end check refuses "12x", which
    // would otherwise read as 12. Empty text and numbers too big for an int come back as an error
    // code.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
  };
  // Starts at index 0 and refuses words it does not know, so args must not include the program
  // name.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      // Moves the loop's own index, so the value is not read again as an option: for {"--frames",
      // "3"} i goes from 0 to 1 here, and the loop then steps to 2.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      // 0 is accepted; negatives are refused, so the default -1 (run until closed) comes only from
      // leaving the option out.
      if (!value(v) || !toInt(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number of frames");
    } else if (a == "--fixed-dt") {
      float dt = 0;
      if (!value(v)) return fail("--fixed-dt needs seconds");
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), dt);
      // "0.016" and "1" pass; "0", "1.5" and "0.5s" are refused.
      if (ec != std::errc{} || p != v.data() + v.size() || dt <= 0 || dt > 1) return fail("--fixed-dt needs seconds in (0, 1]");
      o.fixedDt = dt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return fail("--screenshot needs a path");
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return fail("--data-dir needs a folder");
    } else if (a == "--database-url") {
      if (!value(o.databaseUrl)) return fail("--database-url needs a URL");
    } else if (a == "--database-token-file") {
      if (!value(o.databaseTokenFile)) return fail("--database-token-file needs a file");
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return fail("--assets needs a folder or an archive");
    } else if (a == "--device") {
      std::string why;
      if (!value(v)) return fail("--device needs a profile");
      auto d = DeviceProfile::Parse(v, &why);
      if (!d) return fail("--device " + v + ": " + why);
      o.device = *d;
    } else if (a == "--input-script") {
      if (!value(o.inputScript)) return fail("--input-script needs a file");
    } else if (a == "--showcase") {
      o.showcase = true;
    } else if (a == "--sandbox") {
      if (!value(o.sandboxPicture)) return fail("--sandbox needs a picture");
    } else if (a == "--sandbox-puzzle") {
      // An empty identifier would equal the field's default and could not be told from a missing
      // option.
      if (!value(o.sandboxPuzzle) || o.sandboxPuzzle.empty()) return fail("--sandbox-puzzle needs a puzzle identifier");
    } else if (a == "--difficulty") {
      if (!value(v) || !toInt(v, o.difficulty)) return fail("--difficulty needs a number");
    } else if (a == "--time-service") {
      if (!value(o.timeServiceUrl) || o.timeServiceUrl.empty()) return fail("--time-service needs a base address");
    } else if (a == "--ads") {
      if (!value(o.ads) || o.ads.empty()) return fail("--ads needs settings, e.g. off or fill=0.5,load=2");
    } else if (a == "--renderer") {
      // A missing value matches no name below, so it ends in the same message as an unknown one.
      if (!value(v)) v.clear();
      if (v == "auto") o.windowDrawing = Renderer::WindowDrawing::Auto;
      else if (v == "gpu") o.windowDrawing = Renderer::WindowDrawing::Gpu;
      else if (v == "software") o.windowDrawing = Renderer::WindowDrawing::Software;
      else return fail("--renderer needs auto, gpu or software");
    } else if (a == "--window-height") {
      if (!value(v) || !toInt(v, o.windowHeight) || o.windowHeight < 100) return fail("--window-height needs pixels");
    } else {
      return fail("unknown option " + a);
    }
  }
  return o;
}

}  // namespace Tovrin::Engine
