// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Quorvel_D3D9.exe: the Direct3D 9 sample renderer.
#include "error_box.h"
#include "picture.h"
#include "renderer.h"
#include "sample_choices.h"
#include "settings_panel.h"
#include "test_report.h" // test channel

#include <d3d9.h>
#include <wrl/client.h>

#include <algorithm>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

const wchar_t RendererTitle[] = L"Quorvel Direct3D 9 renderer";

namespace
{

class Direct3D9Renderer final : public Renderer
{
  public:
    explicit Direct3D9Renderer(const RendererArguments& arguments) : arguments_(arguments) {}
    bool ShowBoxUnlessSizeRenders() override;
    std::optional<std::vector<DisplayMode>> ListModes() override;
    FrameOutcome Start(HWND window, bool lastTry) override;
    bool UploadPanel(const SettingsPanel& panel) override;
    void Draw() override;
    FrameOutcome Present() override;
    FrameOutcome Recover() override;
    [[nodiscard]] bool RuntimeFollowsFocus() const override;
    std::unique_ptr<FrameWatcher> WatchFrames() override; // test channel
    void Stop() override;

  private:
    FrameOutcome CreateDevice(HWND window, bool lastTry);
    void SetRenderStates();

    const RendererArguments arguments_;
    D3DPRESENT_PARAMETERS present_{};
    D3DDEVTYPE type_ = D3DDEVTYPE_HAL;
    ComPtr<IDirect3D9> d3d_;
    ComPtr<IDirect3DDevice9> device_;
    RECT panel_{};                           // where the panel goes in the client area
    ComPtr<IDirect3DTexture9> panelTexture_; // D3DPOOL_MANAGED: kept through a Reset
};

const wchar_t* DeviceTypeName(D3DDEVTYPE type)
{
    return type == D3DDEVTYPE_REF ? L"D3DDEVTYPE_REF" : L"D3DDEVTYPE_HAL";
}

// What the box says when the device type cannot be had: the reference device is d3dref9.dll,
// which the Windows SDK installs (D3DDEVTYPE's page).
std::wstring_view DeviceMissingTextFor(D3DDEVTYPE type)
{
    return DeviceMissingText(type == D3DDEVTYPE_REF ? Device::Direct3D9Reference
                                                    : Device::Direct3D9Hardware);
}

// ---- Checks before the window

// The Direct3D object, and the largest texture the device type reports as the largest frame.
// Direct3DCreate9's one reference is taken over as it is: MinGW's ComPtr::Attach adds another.
bool Direct3D9Renderer::ShowBoxUnlessSizeRenders()
{
    *d3d_.ReleaseAndGetAddressOf() = Direct3DCreate9(D3D_SDK_VERSION);
    if (d3d_ == nullptr)
        return ShowConditionBox(L"Direct3DCreate9 returned no object: Direct3D 9 (d3d9.dll of the "
                                L"DirectX 9 runtime) is not available on this system.");
    type_ = arguments_.referenceRasterizer != 0 ? D3DDEVTYPE_REF : D3DDEVTYPE_HAL;
    // Without the reference device its caps are the first call to fail.
    D3DCAPS9 caps{};
    const std::wstring call =
        std::wstring(L"IDirect3D9::GetDeviceCaps (") + DeviceTypeName(type_) + L")";
    HRESULT result = S_OK;
    if (!StandsIn(call, result)) // test channel
        result = d3d_->GetDeviceCaps(D3DADAPTER_DEFAULT, type_, &caps);
    if (!ShowBoxUnlessSucceeded(result, call, DeviceMissingTextFor(type_)))
        return false;
    return ShowBoxUnlessWithinLimit(
        {static_cast<int>(caps.MaxTextureWidth), static_cast<int>(caps.MaxTextureHeight)},
        L"D3DCAPS9 MaxTextureWidth and MaxTextureHeight", arguments_);
}

// The adapter's full-screen modes in 32-bit colour (D3DFMT_X8R8G8B8); none after the error box.
std::optional<std::vector<DisplayMode>> Direct3D9Renderer::ListModes()
{
    std::vector<DisplayMode> modes;
    const UINT count = d3d_->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8);
    for (UINT i = 0; i < count; ++i)
    {
        D3DDISPLAYMODE mode{};
        if (!ShowBoxUnlessSucceeded(
                d3d_->EnumAdapterModes(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8, i, &mode),
                L"IDirect3D9::EnumAdapterModes"))
            return std::nullopt;
        modes.push_back({static_cast<int>(mode.Width), static_cast<int>(mode.Height)});
    }
    return modes;
}

// ---- Start

FrameOutcome Direct3D9Renderer::Start(HWND window, bool lastTry)
{
    const FrameOutcome created = CreateDevice(window, lastTry);
    if (created == FrameOutcome::Seen)
        SetRenderStates();
    return created;
}

// A lost device at creation (CreateDevice's page: the display is busy, as while another program
// holds full screen) is waited for as a device lost later is; only on the last try is it the box.
FrameOutcome Direct3D9Renderer::CreateDevice(HWND window, bool lastTry)
{
    present_.BackBufferWidth = static_cast<UINT>(arguments_.width);
    present_.BackBufferHeight = static_cast<UINT>(arguments_.height);
    present_.BackBufferFormat = arguments_.fullScreen != 0 ? D3DFMT_X8R8G8B8 : D3DFMT_UNKNOWN;
    present_.BackBufferCount = 1;
    present_.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present_.hDeviceWindow = window;
    present_.Windowed = arguments_.fullScreen == 0;
    present_.PresentationInterval =
        arguments_.vsync != 0 ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    // FPU_PRESERVE: Direct3D 9 would otherwise switch the FPU to single precision.
    const std::wstring call =
        std::wstring(L"IDirect3D9::CreateDevice (") + DeviceTypeName(type_) + L")";
    HRESULT result = S_OK;
    if (!StandsIn(call, result)) // test channel
        result = d3d_->CreateDevice(D3DADAPTER_DEFAULT, type_, window,
                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE,
                                    &present_, device_.GetAddressOf());
    if (result == D3DERR_DEVICELOST && !lastTry)
        return FrameOutcome::NotSeen;
    const std::wstring busy = L"The display adapter stayed busy (a lost device) for " +
                              std::to_wstring(BusyDisplayPatienceMs / 1000) +
                              L" seconds: another program may hold the display in full screen.";
    return ShowBoxUnlessSucceeded(result, call,
                                  result == D3DERR_DEVICELOST ? busy : DeviceMissingTextFor(type_))
               ? FrameOutcome::Seen
               : FrameOutcome::ErrorBoxShown;
}

// Set at start and again after each Reset. The panel's texture is drawn one texel a pixel.
void Direct3D9Renderer::SetRenderStates()
{
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
}

// The panel as a texture in the managed pool, which the runtime keeps through a Reset, drawn as a
// quad over each frame; without it the frames go on without the panel.
bool Direct3D9Renderer::UploadPanel(const SettingsPanel& panel)
{
    D3DLOCKED_RECT locked{};
    if (panel.pixels.empty() ||
        FAILED(device_->CreateTexture(static_cast<UINT>(panel.width),
                                      static_cast<UINT>(panel.height), 1, 0, D3DFMT_X8R8G8B8,
                                      D3DPOOL_MANAGED, panelTexture_.GetAddressOf(), nullptr)) ||
        FAILED(panelTexture_->LockRect(0, &locked, nullptr, 0)))
    {
        panelTexture_.Reset();
        return true;
    }
    for (int y = 0; y < panel.height; ++y)
    {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
        std::copy_n(panel.pixels.data() + y * panel.width, panel.width, row);
    }
    panelTexture_->UnlockRect(0);
    panel_ = {panel.left, panel.top, panel.left + panel.width, panel.top + panel.height};
    return true;
}

// ---- Draw a frame

struct ColouredVertex
{
    float x, y, z, rhw;
    D3DCOLOR colour;
};

// White, so the first texture stage's default (the texture times the diffuse colour) gives the
// texels as they are.
struct TexturedVertex
{
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
};

void Direct3D9Renderer::Draw()
{
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | ClearColour, 1.0f, 0);
    if (SUCCEEDED(device_->BeginScene()))
    {
        std::array<ColouredVertex, 3> vertices{};
        const std::array<Vertex, 3> triangle = TriangleNow();
        for (std::size_t i = 0; i < vertices.size(); ++i)
        {
            vertices[i] = {(triangle[i].x + 1.0f) * 0.5f * static_cast<float>(arguments_.width),
                           (1.0f - triangle[i].y) * 0.5f * static_cast<float>(arguments_.height),
                           0.5f, 1.0f, 0xFF000000u | triangle[i].rgb};
        }
        device_->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
        device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices.data(), sizeof(ColouredVertex));
        if (panelTexture_ != nullptr)
        {
            // Pixel centres lie half a pixel inside a quad's edges in Direct3D 9.
            const float left = static_cast<float>(panel_.left) - 0.5f;
            const float top = static_cast<float>(panel_.top) - 0.5f;
            const float right = static_cast<float>(panel_.right) - 0.5f;
            const float bottom = static_cast<float>(panel_.bottom) - 0.5f;
            constexpr D3DCOLOR White = 0xFFFFFFFF;
            const TexturedVertex quad[4] = {{left, top, 0.5f, 1.0f, White, 0.0f, 0.0f},
                                            {right, top, 0.5f, 1.0f, White, 1.0f, 0.0f},
                                            {left, bottom, 0.5f, 1.0f, White, 0.0f, 1.0f},
                                            {right, bottom, 0.5f, 1.0f, White, 1.0f, 1.0f}};
            device_->SetTexture(0, panelTexture_.Get());
            device_->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
            device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexturedVertex));
            device_->SetTexture(0, nullptr);
        }
        device_->EndScene();
    }
}

// A lost device (full screen after focus loss) shows nothing until it is reset.
FrameOutcome Direct3D9Renderer::Present()
{
    const HRESULT result = device_->Present(nullptr, nullptr, nullptr, nullptr);
    if (result == D3DERR_DEVICELOST)
        return FrameOutcome::NotSeen;
    return ShowBoxUnlessSucceeded(result, L"IDirect3DDevice9::Present")
               ? FrameOutcome::Seen
               : FrameOutcome::ErrorBoxShown;
}

// ---- Recover

// Lost: wait. Ready to be reset: the device is reset with the same presentation parameters, and
// the render states, which the reset cleared, are set again.
FrameOutcome Direct3D9Renderer::Recover()
{
    const HRESULT state = device_->TestCooperativeLevel();
    if (state == D3DERR_DEVICELOST)
        return FrameOutcome::NotSeen;
    if (state != D3DERR_DEVICENOTRESET)
        return ShowBoxUnlessSucceeded(state, L"IDirect3DDevice9::TestCooperativeLevel")
                   ? FrameOutcome::Seen
                   : FrameOutcome::ErrorBoxShown;
    D3DPRESENT_PARAMETERS present = present_;
    const HRESULT reset = device_->Reset(&present);
    if (reset == D3DERR_DEVICELOST)
        return FrameOutcome::NotSeen;
    if (!ShowBoxUnlessSucceeded(reset, L"IDirect3DDevice9::Reset"))
        return FrameOutcome::ErrorBoxShown;
    SetRenderStates();
    return FrameOutcome::Seen;
}

// ---- Leave and take full screen

// A full-screen device gives the display its mode back and minimises its window when the user
// turns to another program, and takes both again on return; its device is lost meanwhile.
bool Direct3D9Renderer::RuntimeFollowsFocus() const
{
    return true;
}

// ---- Test channel

// What the device itself says it was made with, and pixels of the frame just drawn.
class Direct3D9Report final : public TestReport
{
  public:
    Direct3D9Report(const RendererArguments& arguments, IDirect3DDevice9* device)
        : TestReport(arguments), device_(device)
    {
    }

  private:
    DeviceFacts Facts() override;
    std::optional<std::uint32_t> ReadPixel(int x, int y) override;

    IDirect3DDevice9* device_;
};

DeviceFacts Direct3D9Report::Facts()
{
    DeviceFacts facts;
    facts.api = L"Direct3D9";
    D3DDEVICE_CREATION_PARAMETERS creation{};
    device_->GetCreationParameters(&creation);
    facts.device = DeviceTypeName(creation.DeviceType);
    D3DPRESENT_PARAMETERS used{};
    ComPtr<IDirect3DSwapChain9> swapChain;
    if (SUCCEEDED(device_->GetSwapChain(0, swapChain.GetAddressOf())))
        swapChain->GetPresentParameters(&used);
    facts.interval = used.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0
                     : used.PresentationInterval == D3DPRESENT_INTERVAL_ONE     ? 1
                                                                                : -1;
    return facts;
}

// The pixel is copied into a render target of its own, which is read through system memory.
std::optional<std::uint32_t> Direct3D9Report::ReadPixel(int x, int y)
{
    ComPtr<IDirect3DSurface9> backBuffer;
    ComPtr<IDirect3DSurface9> target;
    ComPtr<IDirect3DSurface9> copy;
    D3DLOCKED_RECT locked{};
    const RECT pixel{x, y, x + 1, y + 1};
    if (FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.GetAddressOf())) ||
        FAILED(device_->CreateRenderTarget(1, 1, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE,
                                           target.GetAddressOf(), nullptr)) ||
        FAILED(
            device_->StretchRect(backBuffer.Get(), &pixel, target.Get(), nullptr, D3DTEXF_NONE)) ||
        FAILED(device_->CreateOffscreenPlainSurface(1, 1, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                    copy.GetAddressOf(), nullptr)) ||
        FAILED(device_->GetRenderTargetData(target.Get(), copy.Get())) ||
        FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return std::nullopt;
    const std::uint32_t rgb = *static_cast<const std::uint32_t*>(locked.pBits) & 0xFFFFFF;
    copy->UnlockRect();
    return rgb;
}

std::unique_ptr<FrameWatcher> Direct3D9Renderer::WatchFrames()
{
    return std::make_unique<Direct3D9Report>(arguments_, device_.Get());
}

// ---- Stop

// The device's release gives the display its mode back; the panel's texture holds it, so goes
// first, and the device holds the Direct3D object.
void Direct3D9Renderer::Stop()
{
    panelTexture_.Reset();
    if (device_ != nullptr)
    {
        [[maybe_unused]] const unsigned long referencesLeft = device_.Reset();
        ReportReleased(L"device", referencesLeft); // test channel
    }
    if (d3d_ != nullptr)
    {
        [[maybe_unused]] const unsigned long referencesLeft = d3d_.Reset();
        ReportReleased(L"direct3D", referencesLeft); // test channel
    }
}

} // namespace

std::unique_ptr<Renderer> MakeRenderer(const RendererArguments& arguments)
{
    return std::make_unique<Direct3D9Renderer>(arguments);
}
