// A small program on the engine alone: it opens the canvas with the generated
// art, draws panels, buttons, tabs, bars, text in the three size classes, a
// masked blend and a multiplied shade, saves the canvas and the back buffer as
// PNG and exits. With --check it reads both files back and checks pixels.
//
//   engine_demo --art <art folder> --out <folder> [--check] [--size WxH]
//
// --size asks for another window size (the canvas is letterboxed into it);
// --check holds for the default size only.
//
// Exit codes: 0 done (and checks passed), 1 a check failed or an error,
// 77 no OpenGL renderer could be created here (reported, not a failure).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/PixelCanvas.h"
#include "Quorvane.Engine/Platform/Game.h"
#include "Quorvane.Engine/Platform/Png.h"

using namespace Quorvane::Engine;

namespace {

// The masked area: a soft ellipse of colour stripes shows through it.
constexpr Rectangle kMask{760, 60, 320, 200};
constexpr Rectangle kShade{760, 300, 320, 80};
constexpr int kBar = 40;  // the back buffer is 80 pixels wider than the canvas: 40-pixel bars left and right

class Demo final : public Game {
 public:
  Demo(std::string art, std::filesystem::path out, int width, int height) : art_(std::move(art)), out_(std::move(out)) {
    PreferredBackBufferWidth = width > 0 ? width : PixelCanvas::Width + 2 * kBar;
    PreferredBackBufferHeight = height > 0 ? height : PixelCanvas::Height;
    SynchronizeWithVerticalRetrace = false;
    Window().SetTitle("Canvas demo");
  }

  std::filesystem::path CanvasShot() const { return out_ / "canvas.png"; }
  std::filesystem::path BackBufferShot() const { return out_ / "backbuffer.png"; }
  bool Saved() const { return saved_; }

 protected:
  void LoadContent() override {
    canvas_ = std::make_unique<PixelCanvas>(Device(), std::make_shared<DirectoryAssetSource>(art_), true);
    std::cout << "renderer: " << Device().RendererName() << ", skin entries: " << canvas_->Skin.size()
              << ", faces: " << (canvas_->Regular ? 1 : 0) + (canvas_->Medium ? 1 : 0) + (canvas_->SmallCaps ? 1 : 0)
              << "\n";
    const Rectangle window = Window().ClientBounds();
    const Rectangle display = Window().DisplayBounds();
    std::cout << "window: " << window.Width << " x " << window.Height << " at +" << window.X << "+" << window.Y
              << " on a display of " << display.Width << " x " << display.Height << "\n";
  }

  void Update(const GameTime&) override { canvas_->UpdateInput(IsActive()); }

  void Draw(const GameTime&) override {
    PixelCanvas& c = *canvas_;
    c.Begin();
    DrawScene(c);
    c.End();
    if (++frames_ >= 3 && c.Art->Idle() && !saved_) {
      std::filesystem::create_directories(out_);
      PixelCanvas::SaveBackBufferPng(Device(), BackBufferShot().string());
      c.SavePng(CanvasShot().string());
      saved_ = true;
      Exit();
    }
  }

  void UnloadContent() override { canvas_.reset(); }

 private:
  static void DrawScene(PixelCanvas& c) {
    c.Panel(20, 20, 700, 420, false);
    c.Text("CANVAS DEMO", 44, 40, c.Accent, 3);
    c.Text("WAVE 3 STARTS. HOLD THE LINE", 44, 84, c.Ink, 2);
    c.Text("SQUAD S1-A: HOLD\nHP 12 / 60, DON'T WAIT", 44, 116, c.Ink, 1);
    c.Divider(40, 160, 660);
    c.Button("IDLE", 44, 184, 150, 40);
    c.Button("SELECTED", 204, 184, 150, 40, true, true);
    c.Button("DISABLED", 364, 184, 150, 40, false);
    c.Button("DANGER", 524, 184, 150, 40, true, false, true);
    c.Button("A LABEL FAR TOO LONG FOR ITS BUTTON", 44, 236, 150, 40, true, false, false, true);
    c.Tab("FIELD", 44, 300, 128, 40, true);
    c.Tab("COMPANY", 176, 300, 128, 40, false);
    c.Tab("MARKET", 308, 300, 128, 40, false);
    c.Bar(44, 360, 300, 12, 0.62, "health");
    c.Bar(44, 384, 300, 12, 0.35, "progress");
    c.Panel(20, 460, 700, 360, true);
    c.Text("RAISED PANEL", 44, 480, c.Accent, 2);
    c.Text("Body text stays as it is written.", 44, 516, c.Ink, 1);

    // Masked drawing: clear the area's alpha, write the mask, draw the
    // material through it, restore the alpha.
    c.Fill(kMask.X, kMask.Y, kMask.Width, kMask.Height, Color(40, 40, 40));
    c.SetBlend(1);
    c.Fill(kMask.X, kMask.Y, kMask.Width, kMask.Height, Color::Transparent());
    c.Draw(c.ShadowTexture.get(), kMask);
    c.SetBlend(2);
    for (int i = 0; i < kMask.Width; i += 40) {
      c.Fill(kMask.X + i, kMask.Y, 20, kMask.Height, Color(220, 60, 40));
      c.Fill(kMask.X + i + 20, kMask.Y, 20, kMask.Height, Color(40, 90, 220));
    }
    c.SetBlend(1);
    c.Fill(kMask.X, kMask.Y, kMask.Width, kMask.Height, Color::White());
    c.SetBlend(0);

    // Multiplied shade: the right half of a white strip darkened to half.
    c.Fill(kShade.X, kShade.Y, kShade.Width, kShade.Height, Color::White());
    c.SetBlend(3);
    c.Fill(kShade.X + kShade.Width / 2, kShade.Y, kShade.Width / 2, kShade.Height, Color(128, 128, 128));
    c.SetBlend(0);
    c.Shadow({920, 470}, 200, 60, 0.5f);
  }

  std::string art_;
  std::filesystem::path out_;
  std::unique_ptr<PixelCanvas> canvas_;
  int frames_ = 0;
  bool saved_ = false;
};

DecodedImage ReadPng(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  return DecodePng(bytes);
}

struct Checker {
  const DecodedImage& image;
  const char* name;
  int failures = 0;

  Color At(int x, int y) const {
    const std::uint8_t* p = image.Pixels.data() + (static_cast<std::size_t>(y) * image.Width + x) * 4;
    return Color(p[0], p[1], p[2], p[3]);
  }
  void Expect(int x, int y, Color want, int tolerance, const char* what) {
    const Color got = At(x, y);
    const bool ok = std::abs(got.R - want.R) <= tolerance && std::abs(got.G - want.G) <= tolerance &&
                    std::abs(got.B - want.B) <= tolerance && std::abs(got.A - want.A) <= tolerance;
    if (!ok) {
      ++failures;
      std::cerr << name << " (" << x << ", " << y << ") " << what << ": got (" << int(got.R) << ", " << int(got.G)
                << ", " << int(got.B) << ", " << int(got.A) << "), want (" << int(want.R) << ", " << int(want.G) << ", "
                << int(want.B) << ", " << int(want.A) << ")\n";
    }
  }
  void ExpectNot(int x, int y, Color unwanted, const char* what) {
    if (At(x, y) == unwanted) {
      ++failures;
      std::cerr << name << " (" << x << ", " << y << ") " << what << ": still the colour beneath\n";
    }
  }
};

int Check(const Demo& demo) {
  const DecodedImage canvas = ReadPng(demo.CanvasShot());
  const DecodedImage back = ReadPng(demo.BackBufferShot());
  int failures = 0;
  if (canvas.Width != PixelCanvas::Width || canvas.Height != PixelCanvas::Height) {
    std::cerr << "canvas screenshot is " << canvas.Width << " x " << canvas.Height << "\n";
    return 1;
  }
  if (back.Width != PixelCanvas::Width + 2 * kBar || back.Height != PixelCanvas::Height) {
    std::cerr << "back-buffer screenshot is " << back.Width << " x " << back.Height << "\n";
    return 1;
  }
  Checker c{canvas, "canvas"};
  const Color clear(11, 12, 14);
  c.Expect(1350, 850, clear, 0, "background");
  // Mask: the material shows in the middle of the ellipse, not at its corners,
  // and the alpha is whole again everywhere.
  c.Expect(kMask.X + 170, kMask.Y + 100, Color(220, 60, 40), 3, "material through the mask");
  c.Expect(kMask.X + 150, kMask.Y + 100, Color(40, 90, 220), 3, "material through the mask");
  c.Expect(kMask.X + 1, kMask.Y + 1, Color(40, 40, 40), 0, "outside the mask");
  c.Expect(kMask.X + kMask.Width - 2, kMask.Y + kMask.Height - 2, Color(40, 40, 40), 0, "outside the mask");
  // Multiply: white stays white, white x 128 is 128.
  c.Expect(kShade.X + 10, kShade.Y + 10, Color::White(), 0, "unshaded");
  c.Expect(kShade.X + kShade.Width - 10, kShade.Y + 10, Color(128, 128, 128), 1, "multiplied");
  // Panels, buttons and text left their marks.
  c.ExpectNot(30, 300, clear, "panel");
  c.ExpectNot(100, 200, clear, "button");
  failures += c.failures;
  bool ink = false;  // some text pixel in the title's line
  for (int x = 44; x < 300 && !ink; ++x) {
    for (int y = 40; y < 66 && !ink; ++y) ink = c.At(x, y).R > 150;
  }
  if (!ink) {
    ++failures;
    std::cerr << "canvas: no title text found\n";
  }

  Checker b{back, "back buffer"};
  b.Expect(10, 400, Color::Black(), 0, "left bar");
  b.Expect(kBar + PixelCanvas::Width + 10, 400, Color::Black(), 0, "right bar");
  b.Expect(kBar + 1350, 850, clear, 0, "canvas inside the bars");
  b.Expect(kBar + kShade.X + kShade.Width - 10, kShade.Y + 10, Color(128, 128, 128), 1, "canvas copied 1:1");
  failures += b.failures;
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string art = QUORVANE_ART_DIR;
  std::filesystem::path out = "engine-demo";
  bool check = false;
  int width = 0;
  int height = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--art" && i + 1 < argc)
      art = argv[++i];
    else if (arg == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (arg == "--check")
      check = true;
    else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
      ++i;
  }
  try {
    Demo demo(art, out, width, height);
    demo.Run();
    if (!demo.Saved()) {
      std::cerr << "the window closed before the screenshots were taken\n";
      return 1;
    }
    std::cout << "saved " << demo.CanvasShot().string() << " and " << demo.BackBufferShot().string() << "\n";
    return check ? Check(demo) : 0;
  } catch (const PlatformError& e) {
    std::cerr << "engine_demo skipped: " << e.what() << "\n";
    return 77;
  } catch (const std::exception& e) {
    std::cerr << "engine_demo failed: " << e.what() << "\n";
    return 1;
  }
}
