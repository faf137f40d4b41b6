#pragma once
// PixelCanvas: the one drawing surface of the client. Screens draw on a fixed
// virtual canvas of 1360 x 860 canvas pixels; the canvas is rendered into an
// off-screen target of the largest 1360:860 size that fits the window, which
// End copies, letterboxed, into the back buffer.
//
// [SECTION] Frame cycle        Viewport, Begin, BeginBatch, SetBlend, End, screenshots (PixelCanvas.cpp)
// [SECTION] Input and focus    UpdateInput, Hit, Focusable, UpdateFocus, NextFocus (PixelCanvasInput.cpp)
// [SECTION] Skin and text      LoadSkin, Frame, faces, Readable, Fit, TextWithin, glyphs (PixelCanvasText.cpp)
// [SECTION] Primitives/widgets Fill ... Button, Tab, Label (PixelCanvasWidgets.cpp)
//
// Each frame: UpdateInput during the update step; Begin, drawing, End during
// the draw step; SavePng after End. Everything runs on the main thread.
//
// Interaction is immediate-mode: a widget is a rectangle tested again every
// frame. The first widget drawn over the pending click takes it (Hit); focus
// is a rectangle, kept while a control is drawn at the same place each frame,
// and moved by arrows or the D-pad over the rectangles of the previous frame.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Quorvane.Engine/ArtLibrary.h"
#include "Quorvane.Engine/IAssetSource.h"
#include "Quorvane.Engine/Input.h"
#include "Quorvane.Engine/Platform/BlendState.h"
#include "Quorvane.Engine/Platform/FontSystem.h"
#include "Quorvane.Engine/Platform/GraphicsDevice.h"
#include "Quorvane.Engine/Platform/SpriteBatch.h"
#include "Quorvane.Engine/SkinAsset.h"

namespace Quorvane::Engine {

// A face at a requested pixel size and the height, in canvas pixels, of the
// middle of a capital letter below the drawing origin.
struct FontEntry {
  Engine::Font Font;
  float CenterOffset = 0;
};

// What Face chose for a text: the font, the text as it will be drawn, the centre offset.
struct FaceChoice {
  Engine::Font Font;
  std::string Text;
  float CenterOffset = 0;
};

// A text as TextWithin lays it out: the face chosen and each line fitted to
// the width (Blank: an empty line of the text, which only moves the cursor).
struct TextLayout {
  struct Line {
    bool Blank = false;
    std::string Text;
  };
  FaceChoice Choice;
  std::vector<Line> Lines;
};

struct FocusResult {
  bool Found = false;
  Rectangle Rect;
};

class PixelCanvas {
 public:
  static constexpr int Width = 1360;
  static constexpr int Height = 860;
  // As a maximum width or character count: no limit.
  static constexpr int Unlimited = INT_MAX;

  // Without a source the canvas has no art library, an empty skin (widgets use
  // their fallback colours) and no faces (text uses the 5 x 7 glyphs). A skin
  // file that cannot be read makes construction throw (std::runtime_error).
  PixelCanvas(GraphicsDevice& device, std::shared_ptr<const IAssetSource> source, bool background);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  // --- Graphics resources --------------------------------------------------
  GraphicsDevice& Device;
  std::unique_ptr<SpriteBatch> Batch;
  std::unique_ptr<Texture2D> Pixel;          // 1 x 1 opaque white
  std::unique_ptr<Texture2D> ShadowTexture;  // 64 x 32 soft ellipse
  std::unique_ptr<Texture2D> Target;         // the canvas, at the letterbox size
  std::unique_ptr<ArtLibrary> Art;           // none without an asset source

  // --- Skin and text -------------------------------------------------------
  std::unordered_map<std::string, SkinAsset> Skin;
  std::unique_ptr<FontFace> Regular;
  std::unique_ptr<FontFace> Medium;
  std::unique_ptr<FontFace> SmallCaps;
  std::map<std::pair<const FontFace*, int>, FontEntry> FontCache;
  float Scale = 1.0f;  // target width / 1360
  // Layouts of the texts drawn lately (screens draw the same texts every
  // frame), keyed by the text and everything its layout depends on; emptied
  // when it reaches MaxTextLayouts and whenever the font cache is.
  std::unordered_map<std::string, TextLayout> TextLayouts;
  static constexpr std::size_t MaxTextLayouts = 2048;

  // A line of text drawn at the same place in the same colours on two frames
  // in a row is copied, glyphs and shadow, into TextRunAtlas at the start of
  // the next frame, and from then on drawn from there in one quad. The atlas
  // (TextRunAtlasSize wide, in target pixels) is made on first use
  // TextRunAtlasFirstHeight tall and doubles its height (its lines copied to
  // where they were) when a line no longer fits, up to TextRunAtlasSize; it
  // is emptied and filled again when it is full at that height, when TextRuns
  // holds MaxTextRuns lines, and after a resize.
  struct KeptRun {
    std::uint64_t LastFrame = 0;  // the frame it was last drawn in
    bool Queued = false;          // to be copied at the next Begin
    bool Kept = false;            // in the atlas
    Rectangle Region;             // its texels in the atlas
    Vector2 At;                   // where its top-left lands, in target pixels
  };
  std::unordered_map<std::string, KeptRun> TextRuns;
  std::unique_ptr<Texture2D> TextRunAtlas;
  static constexpr int TextRunAtlasSize = 1024;
  static constexpr int TextRunAtlasFirstHeight = 256;
  static constexpr std::size_t MaxTextRuns = 4096;

  // --- Input and focus -----------------------------------------------------
  MouseState Mouse;
  MouseState PreviousMouse;
  KeyboardState Keyboard;
  KeyboardState PreviousKeyboard;
  GamePadState GamePad;
  GamePadState PreviousGamePad;
  Point Pointer;
  Point PreviousPointer;
  bool ClickPending = false;
  Point ClickPoint;
  Point Offset;
  bool Active = true;
  bool Interactive = true;
  bool Typing = false;
  bool Navigation = false;
  std::vector<Rectangle> FocusRects;
  std::vector<Rectangle> LastFocusRects;
  bool HasFocus = false;
  Rectangle FocusRect;
  Point FocusAnchor;
  bool Activated = false;
  std::set<Keys> ScriptHeld;
  std::set<Keys> ScriptPressed;
  int DragFrames = 0;
  bool DragStarted = false;
  Point DragStep;

  // What the canvas (and every layer) is cleared to at the start of a frame.
  static constexpr Color Background{11, 12, 14};

  // --- Colours of the widgets ----------------------------------------------
  Color Accent{201, 168, 112};
  Color Ink{229, 220, 198};
  Color DisabledInk{135, 141, 133};

  // --- Static members --------------------------------------------------------
  static const BlendState& MaskWrite();   // mode 1: destination alpha = source alpha
  static const BlendState& MaskedDraw();  // mode 2: colour = src x dst alpha + dst x (1 - dst alpha)
  static const BlendState& Multiply();    // mode 3: colour = dst x src colour
  static const std::unordered_set<std::string>& KeptWords();
  static const std::unordered_map<char32_t, std::array<std::uint8_t, 7>>& Glyphs();

  // --- Frame cycle ---------------------------------------------------------
  Rectangle Viewport() const;
  void Begin();
  void BeginBatch(const BlendState& blend, const SamplerState& sampler);
  void SetBlend(int mode);
  void End();
  // A layer is a texture of the canvas target's size that part of a frame is
  // drawn into once and then copied to the canvas over several frames, for
  // content that costs many quads and rarely changes. Between BeginLayer and
  // EndLayer every drawing goes to the layer (cleared to the canvas's own
  // background first); DrawLayer copies the canvas rectangle r (moved by
  // Offset) from the layer to the same place on the canvas, texel for texel.
  std::unique_ptr<Texture2D> CreateLayer();
  void BeginLayer(Texture2D& layer);
  void EndLayer();
  void DrawLayer(const Texture2D& layer, const Rectangle& r);
  // Writes the render target at its current size (file errors throw).
  void SavePng(const std::string& path);
  static void SaveBackBufferPng(GraphicsDevice& device, const std::string& path);
  void Dispose();

  // --- Input and focus -----------------------------------------------------
  void UpdateInput(bool windowActive);
  bool Held(Keys key) const;
  bool KeyPressed(Keys key) const;
  bool Hit(const Rectangle& r);
  bool Focusable(const Rectangle& r);
  bool PanHeld() const;
  bool PanPressed() const;
  Point PointerDelta() const;
  int Scroll() const;
  void UpdateFocus();
  FocusResult NextFocus(Point direction) const;

  // --- Skin, faces and text ------------------------------------------------
  void LoadSkin();
  std::unique_ptr<FontFace> LoadFont(const std::string& path);
  bool Frame(const std::string& id, const Rectangle& r, std::optional<Color> tint = std::nullopt);
  FontEntry Font(FontFace* face, int pixelSize);
  FaceChoice Face(std::string_view text, Color color, int sizeClass);
  static std::string Readable(std::string_view text);
  void TextWithin(std::string_view text, int x, int y, Color color, int sizeClass, int maxWidth, bool shadow = false);
  void Text(std::string_view text, int x, int y, Color color, int sizeClass = 1, int maxChars = Unlimited,
            bool shadow = false);
  int TextWidth(std::string_view text, int sizeClass, std::optional<Color> color = std::nullopt);
  static std::string Fit(const Engine::Font& font, std::string_view line, int maxWidth, float scale);
  void BitmapText(std::string_view text, int x, int y, Color color, int sizeClass, int maxChars);

  // --- Primitives ------------------------------------------------------------
  void Fill(int x, int y, int w, int h, Color color);
  void Border(int x, int y, int w, int h, Color color);
  void Line(Vector2 from, Vector2 to, Color color, float thickness);
  void Sprite(const Texture2D* texture, Vector2 foot, float scale, std::optional<Color> tint = std::nullopt,
              bool flip = false);
  void Draw(const Texture2D* texture, const Rectangle& r, std::optional<Color> tint = std::nullopt,
            SpriteEffects effects = SpriteEffects::None);
  void Draw(const Texture2D* texture, Vector2 center, Vector2 scale, float rotation,
            std::optional<Color> tint = std::nullopt);
  void Shadow(Vector2 center, float width, float height, float opacity);
  // The source area of a texture stretched into r (moved by Offset), tinted.
  void Draw(const Texture2D* texture, const Rectangle& r, const Rectangle& source, Color tint);

  // --- Stamps ------------------------------------------------------------------
  // A stamp is a small texture of premultiplied texels that a marker of many
  // fills is drawn from in one or two quads (the same pixels, fewer quads).
  // Stamp returns the texture kept under key, painting a new one of width x
  // height texels (all transparent first) with paint when there is none. The
  // stamps live until the frame after they reach MaxStamps, when Begin drops them.
  const Texture2D* Stamp(const std::string& key, int width, int height,
                         const std::function<void(std::span<Color> texels)>& paint);
  std::unordered_map<std::string, std::unique_ptr<Texture2D>> Stamps;
  static constexpr std::size_t MaxStamps = 512;

  // --- Widgets -----------------------------------------------------------------
  void Panel(int x, int y, int w, int h, bool raised = false);
  void Divider(int x, int y, int w);
  void Bar(int x, int y, int w, int h, double fraction, std::string_view kind);
  bool Button(std::string_view label, int x, int y, int w, int h, bool enabled = true, bool selected = false,
              bool danger = false, bool emphasis = false);
  bool Tab(std::string_view label, int x, int y, int w, int h, bool selected);
  void FocusRing(const Rectangle& r);
  void Label(std::string_view text, const Rectangle& r, Color color);

 private:
  static std::unordered_map<char32_t, std::array<std::uint8_t, 7>> CreateGlyphs();
  bool Hover(const Rectangle& r) const;
  void DrawLine(const Engine::Font& font, const std::string& line, float x, float y, Color color);
  void DrawTextLine(const Engine::Font& font, const std::string& line, float x, float y, Color color, bool shadow);
  void QueueTextRun(const std::string& key, KeptRun& run, std::span<const SpriteItem> glyphs);
  void CopyTextRuns();
  void ResetTextRuns();
  struct PendingRun {
    std::string Key;
    std::vector<SpriteItem> Glyphs;  // in atlas pixels
  };
  std::vector<PendingRun> pendingRuns_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  bool atlasFull_ = false;
  int atlasHeight_ = TextRunAtlasFirstHeight;  // the height the atlas is filled to; a power of two
  bool atlasClear_ = true;
  std::uint64_t frame_ = 0;
  const TextLayout& Layout(std::string_view text, Color color, int sizeClass, int maxWidth);
  bool disposed_ = false;
};

}  // namespace Quorvane::Engine
