// Quorvel_D3D9.exe: the Direct3D 9 sample renderer.
#include "renderer_window.h"

#include <d3d9.h>

#include <algorithm>

namespace
{

struct ColouredVertex
{
    float x, y, z, rhw;
    D3DCOLOR colour;
};

const wchar_t* DeviceTypeName(D3DDEVTYPE type)
{
    return type == D3DDEVTYPE_REF ? L"D3DDEVTYPE_REF" : L"D3DDEVTYPE_HAL";
}

// Whether the adapter offers exactly this full-screen mode in 32-bit colour.
bool HasMode(IDirect3D9* d3d, int width, int height)
{
    const UINT count = d3d->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8);
    for (UINT i = 0; i < count; ++i)
    {
        D3DDISPLAYMODE mode{};
        if (SUCCEEDED(d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8, i, &mode)) &&
            static_cast<int>(mode.Width) == width && static_cast<int>(mode.Height) == height)
            return true;
    }
    return false;
}

// The settings text on a surface that StretchRect can copy onto the back buffer.
void MakeTextSurface(IDirect3DDevice9* device, const TextImage& text,
                     Held<IDirect3DSurface9>& surface)
{
    if (text.pixels.empty() || FAILED(device->CreateOffscreenPlainSurface(
                                   static_cast<UINT>(text.width), static_cast<UINT>(text.height),
                                   D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &surface.p, nullptr)))
        return;
    D3DLOCKED_RECT locked{};
    if (FAILED(surface->LockRect(&locked, nullptr, 0)))
        return;
    for (int y = 0; y < text.height; ++y)
    {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
        std::copy_n(text.pixels.data() + y * text.width, text.width, row);
    }
    surface->UnlockRect();
}

void DrawFrame(IDirect3DDevice9* device, const RendererArguments& arguments,
               IDirect3DSurface9* text, const TextImage& textImage)
{
    device->Clear(
        0, nullptr, D3DCLEAR_TARGET,
        D3DCOLOR_XRGB((ClearColour >> 16) & 0xFF, (ClearColour >> 8) & 0xFF, ClearColour & 0xFF),
        1.0f, 0);
    if (SUCCEEDED(device->BeginScene()))
    {
        std::array<ColouredVertex, 3> vertices{};
        const std::array<Vertex, 3> triangle = TriangleNow();
        for (std::size_t i = 0; i < vertices.size(); ++i)
        {
            vertices[i] = {(triangle[i].x + 1.0f) * 0.5f * static_cast<float>(arguments.width),
                           (1.0f - triangle[i].y) * 0.5f * static_cast<float>(arguments.height),
                           0.5f, 1.0f, 0xFF000000u | triangle[i].rgb};
        }
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices.data(), sizeof(ColouredVertex));
        device->EndScene();
    }
    if (text != nullptr)
    {
        Held<IDirect3DSurface9> backBuffer;
        if (SUCCEEDED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer.p)))
        {
            const RECT target{TextMargin, TextMargin, TextMargin + textImage.width,
                              TextMargin + textImage.height};
            device->StretchRect(text, nullptr, backBuffer.p, &target, D3DTEXF_NONE);
        }
    }
}

// The centre and bottom-right pixels of the back buffer, read through system memory.
std::wstring ReadBackBuffer(IDirect3DDevice9* device, const RendererArguments& arguments)
{
    Held<IDirect3DSurface9> backBuffer;
    Held<IDirect3DSurface9> copy;
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer.p)) ||
        FAILED(backBuffer->GetDesc(&desc)) ||
        FAILED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                   D3DPOOL_SYSTEMMEM, &copy.p, nullptr)) ||
        FAILED(device->GetRenderTargetData(backBuffer.p, copy.p)) ||
        FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return L"center=unread corner=unread";
    const auto pixel = [&](int x, int y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
        return row[x] & 0xFFFFFF;
    };
    std::wstring facts = L"center=" + Hex(pixel(arguments.width / 2, arguments.height / 2)) +
                         L" corner=" + Hex(pixel(arguments.width - 1, arguments.height - 1));
    copy->UnlockRect();
    return facts;
}

int Run(const RendererArguments& arguments)
{
    Held<IDirect3D9> d3d;
    d3d.p = Direct3DCreate9(D3D_SDK_VERSION);
    if (d3d.p == nullptr)
        return ReportFailure(L"Direct3DCreate9", E_FAIL,
                             L"Direct3D 9 is not available on this system.");
    if (arguments.fullScreen != 0 && !HasMode(d3d.p, arguments.width, arguments.height))
        return ReportFailure(L"IDirect3D9::EnumAdapterModes", D3DERR_NOTAVAILABLE,
                             L"The display adapter has no " + std::to_wstring(arguments.width) +
                                 L" x " + std::to_wstring(arguments.height) +
                                 L" full-screen mode in 32-bit colour (D3DFMT_X8R8G8B8).");

    const HWND window = CreateRendererWindow(L"Quorvel Direct3D 9 renderer", arguments);
    if (window == nullptr)
        return ApiFailedStatus;

    D3DPRESENT_PARAMETERS present{};
    present.BackBufferWidth = static_cast<UINT>(arguments.width);
    present.BackBufferHeight = static_cast<UINT>(arguments.height);
    present.BackBufferFormat = arguments.fullScreen != 0 ? D3DFMT_X8R8G8B8 : D3DFMT_UNKNOWN;
    present.BackBufferCount = 1;
    present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present.hDeviceWindow = window;
    present.Windowed = arguments.fullScreen == 0;
    present.PresentationInterval =
        arguments.vsync != 0 ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    const D3DDEVTYPE type = arguments.referenceRasterizer != 0 ? D3DDEVTYPE_REF : D3DDEVTYPE_HAL;
    Held<IDirect3DDevice9> device;
    // FPU_PRESERVE: Direct3D 9 would otherwise switch the FPU to single precision.
    const HRESULT created = d3d->CreateDevice(
        D3DADAPTER_DEFAULT, type, window,
        D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE, &present, &device.p);
    if (FAILED(created))
    {
        // Hidden, not destroyed: the quit message of a destroyed window would end the box at once.
        ShowWindow(window, SW_HIDE);
        return ReportFailure(
            std::wstring(L"IDirect3D9::CreateDevice (") + DeviceTypeName(type) + L")", created,
            type == D3DDEVTYPE_REF ? L"The Direct3D 9 reference rasterizer (d3dref9.dll, from the "
                                     L"DirectX SDK) is missing on this system."
                                   : L"The display adapter cannot run Direct3D 9.");
    }
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

    const TextImage textImage = DrawSettingsText(L"Quorvel Direct3D 9 renderer", arguments);
    Held<IDirect3DSurface9> text;
    MakeTextSurface(device.p, textImage, text);

    RunFrames(
        [&](bool first)
        {
            DrawFrame(device.p, arguments, text.p, textImage);
            if (first)
            {
                // What the device itself says it was made with.
                D3DDEVICE_CREATION_PARAMETERS creation{};
                device->GetCreationParameters(&creation);
                D3DPRESENT_PARAMETERS used{};
                Held<IDirect3DSwapChain9> swapChain;
                if (SUCCEEDED(device->GetSwapChain(0, &swapChain.p)))
                    swapChain->GetPresentParameters(&used);
                const int interval = used.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0
                                     : used.PresentationInterval == D3DPRESENT_INTERVAL_ONE     ? 1
                                                                                            : -1;
                ReportFirstFrame(window, L"api=Direct3D9 interval=" + std::to_wstring(interval) +
                                             L" device=" + DeviceTypeName(creation.DeviceType) +
                                             L" " + ReadBackBuffer(device.p, arguments));
            }
            device->Present(nullptr, nullptr, nullptr, nullptr);
        });
    return 0;
}

} // namespace

int RunRenderer(const RendererArguments& arguments)
{
    // The device, released before Run returns, gives the display its mode back.
    return Run(arguments);
}
