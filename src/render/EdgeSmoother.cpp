#include "render/EdgeSmoother.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <string_view>
#include <thread>

namespace zarnivo {

namespace {

// One triangle over the whole view, made from the vertex number alone.
const char* kVertexShader = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The four diagonal neighbours (each a bilinear average of four pixels) tell whether
// there is an edge and which way it runs; the pixel is then blended along the edge.
// Flat areas (most of the sky and the road) keep their pixel after five lookups.
const char* kFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 uv = vUv;
    vec3 middle = texture(uScene, uv).rgb;
    float nw = Luma(texture(uScene, uv + vec2(-0.5, 0.5) * uTexel).rgb);
    float ne = Luma(texture(uScene, uv + vec2(0.5, 0.5) * uTexel).rgb);
    float sw = Luma(texture(uScene, uv + vec2(-0.5, -0.5) * uTexel).rgb);
    float se = Luma(texture(uScene, uv + vec2(0.5, -0.5) * uTexel).rgb);
    float m = Luma(middle);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.12)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, uv - dir * (1.0 / 6.0)).rgb + texture(uScene, uv + dir * (1.0 / 6.0)).rgb);
    vec3 far = near * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    float f = Luma(far);
    fragColor = vec4(f < lo || f > hi ? near : far, 1.0);
}
)";

// Brightness steps smaller than this (of 255), or than an eighth of the local brightest,
// are left alone: gradients of the sky and the fog are not edges.
constexpr int kMinStep = 16;
// Pixels of picture a thread of the processor's filter is given at the least.
constexpr std::size_t kPixelsPerThread = 50000;
// How far along an edge the processor looks for its ends, each way.
constexpr int kEdgeSearch = 4;

bool SoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string_view renderer(name);
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (renderer.find(soft) != std::string_view::npos) return true;
    return false;
}

// Threads for the processor's filter: the cores this game may run on, at most four.
int FilterThreads() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
    return std::clamp(CPU_COUNT(&cores), 1, 4);
}

} // namespace

void EdgeSmoother::Brightness(const std::uint8_t* in, std::uint8_t* luma, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i)
        luma[i] = static_cast<std::uint8_t>((in[i * 4] * 77 + in[i * 4 + 1] * 150 + in[i * 4 + 2] * 29) >> 8);
}

void EdgeSmoother::Smooth(const std::uint8_t* in, const std::uint8_t* luma, std::uint8_t* out, int width,
                          int height, int rowBegin, int rowEnd) {
    const auto w = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> edge(w);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        std::memcpy(out + row * 4, in + row * 4, w * 4);
        if (y == 0 || y == height - 1 || width < 3) continue;
        const std::uint8_t* const up = luma + row - w;
        const std::uint8_t* const mid = luma + row;
        const std::uint8_t* const down = luma + row + w;
        // First a plain sweep the compiler turns into vector code: which pixels sit on a
        // step at all. Most do not, and cost nothing more.
        for (std::size_t x = 1; x + 1 < w; ++x) {
            const std::uint8_t a = up[x], b = down[x], c = mid[x - 1], d = mid[x + 1], m = mid[x];
            const std::uint8_t lo = std::min(std::min(std::min(a, b), std::min(c, d)), m);
            const std::uint8_t hi = std::max(std::max(std::max(a, b), std::max(c, d)), m);
            const std::uint8_t least = std::max<std::uint8_t>(kMinStep, hi >> 3);
            edge[x] = static_cast<std::uint8_t>(hi - lo >= least);
        }
        for (int x = 1; x < width - 1; ++x) {
            if (!edge[static_cast<std::size_t>(x)]) continue;
            const auto ux = static_cast<std::size_t>(x);
            const int m = mid[ux], n = up[ux], s = down[ux], wst = mid[ux - 1], e = mid[ux + 1];
            const int range = std::max({m, n, s, wst, e}) - std::min({m, n, s, wst, e});
            // A step between rows (the edge runs across) or between columns (it runs up).
            const bool across = std::abs(n + s - 2 * m) >= std::abs(wst + e - 2 * m);
            const int before = across ? n : wst, after = across ? s : e;
            const bool toAfter = std::abs(after - m) >= std::abs(before - m);
            const int other = toAfter ? after : before;
            // The pixel across the edge, and the two lines of brightness straddling it.
            const int ox = across ? 0 : (toAfter ? 1 : -1), oy = across ? (toAfter ? 1 : -1) : 0;
            const std::uint8_t* const near = across ? mid : nullptr;
            const std::uint8_t* const far = across ? (toAfter ? down : up) : nullptr;
            const int middle2 = m + other; // twice the edge's middle brightness
            const int gradient = std::abs(other - m);
            // Walk along the edge both ways while the straddling pair still averages to the
            // middle; where it stops is the end of this stair.
            const auto offEdge = [&](int k) {
                if (across) return near[ux + static_cast<std::size_t>(k)] + far[ux + static_cast<std::size_t>(k)] - middle2;
                const std::size_t at = static_cast<std::size_t>(y + k) * w + ux;
                return luma[at] + luma[at + static_cast<std::size_t>(ox)] - middle2;
            };
            const int roomBack = std::min(kEdgeSearch, across ? x : y);
            const int roomAhead = std::min(kEdgeSearch, across ? width - 1 - x : height - 1 - y);
            int back = 1, ahead = 1, endBack = 0, endAhead = 0;
            bool foundBack = false, foundAhead = false;
            for (; back <= roomBack; ++back)
                if ((foundBack = std::abs(endBack = offEdge(-back)) * 2 >= gradient)) break;
            for (; ahead <= roomAhead; ++ahead)
                if ((foundAhead = std::abs(endAhead = offEdge(ahead)) * 2 >= gradient)) break;
            const bool nearerBack = back < ahead;
            const bool found = nearerBack ? foundBack : foundAhead;
            const int end = nearerBack ? endBack : endAhead;
            // Only the pixels on the far side of where the stair ends are blended.
            float blend = 0.0f;
            if (found && ((end < 0) != (m * 2 < middle2)))
                blend = 0.5f - static_cast<float>(std::min(back, ahead)) / static_cast<float>(back + ahead - 1);
            // Specks and one-pixel lines: by how much the pixel stands out of its neighbours.
            const float stand = std::min(std::abs(static_cast<float>(n + s + wst + e) * 0.25f - static_cast<float>(m)) /
                                             static_cast<float>(range), 1.0f);
            const float speck = stand * stand * (3.0f - 2.0f * stand);
            blend = std::max(blend, speck * speck * 0.75f);
            if (blend <= 0.0f) continue;
            const std::size_t here = (row + ux) * 4;
            const std::size_t there = (static_cast<std::size_t>(y + oy) * w + static_cast<std::size_t>(x + ox)) * 4;
            for (std::size_t c = 0; c < 3; ++c)
                out[here + c] = static_cast<std::uint8_t>(static_cast<float>(in[here + c]) * (1.0f - blend) +
                                                          static_cast<float>(in[there + c]) * blend + 0.5f);
        }
    }
}

void EdgeSmoother::ScaleToBgra(const std::uint8_t* in, int inWidth, int inHeight, std::uint8_t* out, int outWidth,
                               int outHeight, int rowBegin, int rowEnd) {
    const auto ow = static_cast<std::size_t>(outWidth);
    const auto iw = static_cast<std::size_t>(inWidth);
    // Where each column and row of the screen falls in the view: the two pixels either side
    // and the far one's weight, of 256.
    const auto spans = [](int from, int to, int i, int& lo, int& hi) {
        const double at = (i + 0.5) * from / to - 0.5;
        const double floorAt = std::floor(at);
        lo = std::clamp(static_cast<int>(floorAt), 0, from - 1);
        hi = std::min(lo + 1, from - 1);
        return at <= 0.0 ? 0 : static_cast<int>(std::lround((at - floorAt) * 256.0));
    };
    const auto outRow = [&](int y) { return out + static_cast<std::size_t>(outHeight - 1 - y) * ow * 4; };
    if (inWidth == outWidth && inHeight == outHeight) {
        for (int y = rowBegin; y < rowEnd; ++y) {
            const std::uint8_t* const src = in + static_cast<std::size_t>(y) * iw * 4;
            std::uint8_t* const row = outRow(y);
            for (std::size_t i = 0; i < ow * 4; i += 4) {
                row[i] = src[i + 2];
                row[i + 1] = src[i + 1];
                row[i + 2] = src[i];
                row[i + 3] = src[i + 3];
            }
        }
        return;
    }
    std::vector<int> left(ow), weight(ow);
    for (std::size_t x = 0; x < ow; ++x) {
        int hi = 0;
        weight[x] = spans(inWidth, outWidth, static_cast<int>(x), left[x], hi);
        if (hi == left[x]) weight[x] = 0;
    }
    // Each view row scaled across once (to BGRA), then pairs of them blended down the
    // screen: a straight run over bytes that the compiler turns into 16-bit vector code.
    std::vector<std::uint8_t> upper(ow * 4), lower(ow * 4);
    int upperRow = -1, lowerRow = -1;
    // Two channels a multiply: red and blue in one word, green and alpha in another, 16
    // bits each, so no channel runs into the next.
    const auto across = [&](int row, std::vector<std::uint8_t>& into) {
        const std::uint8_t* const src = in + static_cast<std::size_t>(row) * iw * 4;
        std::uint8_t* const o = into.data();
        const auto word = [](const std::uint8_t* p) {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        };
        for (std::size_t x = 0; x < ow; ++x) {
            const std::uint8_t* const pa = src + static_cast<std::size_t>(left[x]) * 4;
            const std::uint32_t a = word(pa), b = word(pa + (left[x] + 1 < inWidth ? 4 : 0));
            const std::uint32_t w = static_cast<std::uint32_t>(weight[x]), v = 256u - w;
            const std::uint32_t redBlue = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
            const std::uint32_t greenAlpha =
                ((((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u)) & 0xFF00FF00u;
            const std::uint32_t blueRed = (redBlue << 16 | redBlue >> 16) & 0x00FF00FFu;
            const std::uint32_t bgra = blueRed | greenAlpha;
            std::memcpy(o + x * 4, &bgra, 4);
        }
    };
    for (int y = rowBegin; y < rowEnd; ++y) {
        int top = 0, bottom = 0;
        const int w = spans(inHeight, outHeight, y, top, bottom);
        if (top != upperRow) {
            if (top == lowerRow) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                across(top, upper);
                upperRow = top;
            }
        }
        if (bottom != lowerRow) {
            across(bottom, lower);
            lowerRow = bottom;
        }
        const auto wb = static_cast<std::uint16_t>(w), wt = static_cast<std::uint16_t>(256 - w);
        std::uint8_t* const __restrict row = outRow(y);
        const std::uint8_t* const __restrict u = upper.data();
        const std::uint8_t* const __restrict l = lower.data();
        for (std::size_t i = 0; i < ow * 4; ++i)
            row[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(u[i] * wt + l[i] * wb + 128u) >> 8);
    }
}

EdgeSmoother::~EdgeSmoother() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool EdgeSmoother::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uScene_ = program_.Uniform("uScene");
    uTexel_ = program_.Uniform("uTexel");
    glGenVertexArrays(1, &emptyVao_);
    path_ = SoftwareRenderer() ? Path::processor : Path::shader;
    threads_ = FilterThreads();
    return true;
}

bool EdgeSmoother::Begin(int width, int height, bool smooth, float share) {
    smooth_ = smooth;
    viewWidth_ = width;
    viewHeight_ = height;
    if (share < 1.0f) {
        // Whole multiples of 8 pixels, so the size does not creep by one pixel a frame.
        viewWidth_ = std::max(8, static_cast<int>(std::lround(static_cast<float>(width) * share / 8.0f)) * 8);
        viewHeight_ = std::max(8, static_cast<int>(std::lround(static_cast<float>(height) * share / 8.0f)) * 8);
        viewWidth_ = std::min(viewWidth_, width);
        viewHeight_ = std::min(viewHeight_, height);
    }
    scaled_ = viewWidth_ != width || viewHeight_ != height;
    if (!program_.id() || (!smooth && !scaled_)) return false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
    // The picture is the view's own size, so clearing it is the driver's plain clear of a
    // whole picture, not a costlier one of a corner.
    if (picture_.width() != viewWidth_ || picture_.height() != viewHeight_) {
        std::string error;
        if (!picture_.Create(viewWidth_, viewHeight_, error)) return false;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    picture_.Bind();
    began_ = std::chrono::steady_clock::now();
    return true;
}

double EdgeSmoother::End() {
    if (smooth_ && path_ == Path::processor) return EndOnProcessor();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    if (!smooth_) {
        Present(GL_LINEAR);
        return 0.0;
    }
    glViewport(0, 0, screenWidth_, screenHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_.texture());
    glUniform1i(uScene_, 0);
    glUniform2f(uTexel_, 1.0f / static_cast<float>(picture_.width()), 1.0f / static_cast<float>(picture_.height()));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    return 0.0;
}

void EdgeSmoother::Present(GLenum filter) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glBlitFramebuffer(0, 0, viewWidth_, viewHeight_, 0, 0, screenWidth_, screenHeight_, GL_COLOR_BUFFER_BIT,
                      scaled_ ? filter : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glViewport(0, 0, screenWidth_, screenHeight_);
}

double EdgeSmoother::EndOnProcessor() {
    const int width = viewWidth_, height = viewHeight_;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t screenPixels = static_cast<std::size_t>(screenWidth_) * static_cast<std::size_t>(screenHeight_);
    frame_.resize(pixels * 4);
    luma_.resize(pixels);
    smoothed_.resize(pixels * 4);
    screenPixels_.resize(screenPixels * 4);
    picture_.Bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reading waits for the view to be drawn: the time to here is what it cost.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame_.data());
    const double cost = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    // Bands of rows, one a thread; the brightness of a band's edge rows comes from its
    // neighbours, so all of it is worked out first. A thread is only worth starting for a
    // large picture: on a busy machine a new thread may wait longer for a core than a
    // small picture takes.
    const auto run = [&](int rows, std::size_t work, auto&& job) {
        const int bands = std::clamp(static_cast<int>(work / kPixelsPerThread), 1, threads_);
        const auto band = [&](int i) { job(rows * i / bands, rows * (i + 1) / bands); };
        std::vector<std::thread> helpers;
        for (int i = 1; i < bands; ++i) helpers.emplace_back(band, i);
        band(0);
        for (std::thread& t : helpers) t.join();
    };
    run(height, pixels, [&](int from, int to) {
        const std::size_t first = static_cast<std::size_t>(from) * static_cast<std::size_t>(width);
        Brightness(frame_.data() + first * 4, luma_.data() + first,
                   static_cast<std::size_t>(to - from) * static_cast<std::size_t>(width));
    });
    run(height, pixels, [&](int from, int to) { Smooth(frame_.data(), luma_.data(), smoothed_.data(), width, height, from, to); });
    // Scaled up here rather than by the driver, which draws a scaled copy through a shader
    // at several times the cost, and put into the window's channel order, so the copy to
    // the window is a plain one.
    run(screenHeight_, screenPixels, [&](int from, int to) {
        ScaleToBgra(smoothed_.data(), width, height, screenPixels_.data(), screenWidth_, screenHeight_, from, to);
    });
    if (screen_.width() != screenWidth_ || screen_.height() != screenHeight_) {
        std::string error;
        if (!screen_.Create(screenWidth_, screenHeight_, error, GL_BGRA)) {
            Present(GL_LINEAR);
            return cost;
        }
    }
    glBindTexture(GL_TEXTURE_2D, screen_.texture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, screenWidth_, screenHeight_, GL_BGRA, GL_UNSIGNED_BYTE,
                    screenPixels_.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous_));
    // The rows went in top first, so the picture is read upside down. A window's rows are
    // kept top first as well: to it this is a straight copy of memory.
    glBlitFramebuffer(0, screenHeight_, screenWidth_, 0, 0, 0, screenWidth_, screenHeight_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glViewport(0, 0, screenWidth_, screenHeight_);
    return cost;
}

} // namespace zarnivo
