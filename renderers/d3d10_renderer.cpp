// Quorvel_D3D10.exe: the Direct3D 10 sample renderer.
#include "renderer_window.h"

#include <d3d10.h>

#include <algorithm>
#include <cstring>

namespace
{

constexpr char ShaderSource[] = R"(
struct Corner { float4 position : SV_Position; float4 colour : COLOR; };
Corner Pass(float2 position : POSITION, float4 colour : COLOR)
{
    Corner corner;
    corner.position = float4(position, 0.5, 1.0);
    corner.colour = colour;
    return corner;
}
float4 Shade(Corner corner) : SV_Target { return corner.colour; }
)";

struct ColouredVertex
{
    float x, y;
    std::uint32_t rgba; // R in the lowest byte, as DXGI_FORMAT_R8G8B8A8_UNORM reads it
};

std::uint32_t ToRgba(std::uint32_t rgb)
{
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

struct Direct3D10
{
    Held<ID3D10Device> device;
    Held<IDXGISwapChain> swapChain;
    Held<ID3D10RenderTargetView> target;
    Held<ID3D10Texture2D> backBuffer;
    Held<ID3D10VertexShader> vertexShader;
    Held<ID3D10PixelShader> pixelShader;
    Held<ID3D10InputLayout> layout;
    Held<ID3D10Buffer> vertices;
    Held<ID3D10Texture2D> text;
    bool fullScreen = false;
};

// Compiles one entry point of ShaderSource; false after the error box.
bool Compile(const char* entry, const char* profile, Held<ID3D10Blob>& code)
{
    Held<ID3D10Blob> messages;
    const HRESULT result =
        D3D10CompileShader(ShaderSource, sizeof ShaderSource - 1, "quorvel", nullptr, nullptr,
                           entry, profile, 0, &code.p, &messages.p);
    if (FAILED(result))
    {
        std::wstring call = L"D3D10CompileShader (";
        for (const char* c = profile; *c != '\0'; ++c)
            call += static_cast<wchar_t>(*c);
        ReportFailure(call + L")", result);
        return false;
    }
    return true;
}

bool CreatePipeline(Direct3D10& d3d)
{
    Held<ID3D10Blob> vertexCode;
    Held<ID3D10Blob> pixelCode;
    if (!Compile("Pass", "vs_4_0", vertexCode) || !Compile("Shade", "ps_4_0", pixelCode))
        return false;
    HRESULT result = d3d.device->CreateVertexShader(
        vertexCode->GetBufferPointer(), vertexCode->GetBufferSize(), &d3d.vertexShader.p);
    if (SUCCEEDED(result))
        result = d3d.device->CreatePixelShader(pixelCode->GetBufferPointer(),
                                               pixelCode->GetBufferSize(), &d3d.pixelShader.p);
    const D3D10_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D10_INPUT_PER_VERTEX_DATA, 0},
        {"COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, 8, D3D10_INPUT_PER_VERTEX_DATA, 0},
    };
    if (SUCCEEDED(result))
        result = d3d.device->CreateInputLayout(elements, 2, vertexCode->GetBufferPointer(),
                                               vertexCode->GetBufferSize(), &d3d.layout.p);
    D3D10_BUFFER_DESC buffer{};
    buffer.ByteWidth = 3 * sizeof(ColouredVertex);
    buffer.Usage = D3D10_USAGE_DEFAULT;
    buffer.BindFlags = D3D10_BIND_VERTEX_BUFFER;
    if (SUCCEEDED(result))
        result = d3d.device->CreateBuffer(&buffer, nullptr, &d3d.vertices.p);
    if (FAILED(result))
    {
        ReportFailure(L"ID3D10Device::Create (shaders, input layout, vertex buffer)", result);
        return false;
    }
    return true;
}

// Whether the adapter's first output offers exactly this mode; false after the error box.
bool CheckMode(Direct3D10& d3d, const RendererArguments& arguments, DXGI_MODE_DESC& found)
{
    Held<IDXGIDevice> dxgiDevice;
    Held<IDXGIAdapter> adapter;
    Held<IDXGIOutput> output;
    HRESULT result =
        d3d.device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgiDevice.p));
    if (SUCCEEDED(result))
        result = dxgiDevice->GetAdapter(&adapter.p);
    if (SUCCEEDED(result))
        result = adapter->EnumOutputs(0, &output.p);
    UINT count = 0;
    if (SUCCEEDED(result))
        result = output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, nullptr);
    std::vector<DXGI_MODE_DESC> modes(count);
    if (SUCCEEDED(result) && count > 0)
        result = output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, modes.data());
    if (FAILED(result))
    {
        ReportFailure(L"IDXGIOutput::GetDisplayModeList", result);
        return false;
    }
    const auto exact = std::find_if(modes.begin(), modes.end(),
                                    [&](const DXGI_MODE_DESC& mode)
                                    {
                                        return static_cast<int>(mode.Width) == arguments.width &&
                                               static_cast<int>(mode.Height) == arguments.height;
                                    });
    if (exact != modes.end())
    {
        found = *exact;
        return true;
    }
    ReportFailure(L"IDXGIOutput::GetDisplayModeList", DXGI_ERROR_NOT_FOUND,
                  L"The display has no " + std::to_wstring(arguments.width) + L" x " +
                      std::to_wstring(arguments.height) +
                      L" full-screen mode in 32-bit colour (DXGI_FORMAT_R8G8B8A8_UNORM).");
    return false;
}

// The device and a windowed swap chain of the requested size; false after the error box.
bool CreateDevice(Direct3D10& d3d, HWND window, const RendererArguments& arguments)
{
    DXGI_SWAP_CHAIN_DESC chain{};
    chain.BufferDesc.Width = static_cast<UINT>(arguments.width);
    chain.BufferDesc.Height = static_cast<UINT>(arguments.height);
    chain.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    chain.SampleDesc.Count = 1;
    chain.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    chain.BufferCount = 1;
    chain.OutputWindow = window;
    chain.Windowed = TRUE;
    chain.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    chain.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    const bool reference = arguments.referenceRasterizer != 0;
    const D3D10_DRIVER_TYPE type =
        reference ? D3D10_DRIVER_TYPE_REFERENCE : D3D10_DRIVER_TYPE_HARDWARE;
    const HRESULT result = D3D10CreateDeviceAndSwapChain(
        nullptr, type, nullptr, 0, D3D10_SDK_VERSION, &chain, &d3d.swapChain.p, &d3d.device.p);
    if (FAILED(result))
    {
        ShowWindow(window, SW_HIDE);
        ReportFailure(reference ? L"D3D10CreateDeviceAndSwapChain (D3D10_DRIVER_TYPE_REFERENCE)"
                                : L"D3D10CreateDeviceAndSwapChain (D3D10_DRIVER_TYPE_HARDWARE)",
                      result,
                      reference ? L"The Direct3D 10 reference rasterizer (D3D10Ref.dll, from the "
                                  L"DirectX SDK) is missing on this system."
                                : L"The display adapter cannot run Direct3D 10.");
        return false;
    }
    return true;
}

bool CreateTargets(Direct3D10& d3d, const TextImage& text)
{
    HRESULT result = d3d.swapChain->GetBuffer(0, __uuidof(ID3D10Texture2D),
                                              reinterpret_cast<void**>(&d3d.backBuffer.p));
    if (SUCCEEDED(result))
        result = d3d.device->CreateRenderTargetView(d3d.backBuffer.p, nullptr, &d3d.target.p);
    if (FAILED(result))
    {
        ReportFailure(L"ID3D10Device::CreateRenderTargetView", result);
        return false;
    }
    if (text.pixels.empty())
        return true;
    // GDI writes B, G, R, X; the texture reads R, G, B, A.
    std::vector<std::uint32_t> rgba(text.pixels.size());
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = ToRgba(text.pixels[i] & 0xFFFFFF);
    D3D10_TEXTURE2D_DESC desc{};
    desc.Width = static_cast<UINT>(text.width);
    desc.Height = static_cast<UINT>(text.height);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D10_USAGE_DEFAULT;
    const D3D10_SUBRESOURCE_DATA data{rgba.data(), static_cast<UINT>(text.width * 4), 0};
    d3d.device->CreateTexture2D(&desc, &data, &d3d.text.p);
    return true;
}

void DrawFrame(Direct3D10& d3d, const RendererArguments& arguments)
{
    ID3D10Device* device = d3d.device.p;
    const float clear[4] = {((ClearColour >> 16) & 0xFF) / 255.0f,
                            ((ClearColour >> 8) & 0xFF) / 255.0f, (ClearColour & 0xFF) / 255.0f,
                            1.0f};
    device->OMSetRenderTargets(1, &d3d.target.p, nullptr);
    const D3D10_VIEWPORT viewport{
        0, 0, static_cast<UINT>(arguments.width), static_cast<UINT>(arguments.height), 0.0f, 1.0f};
    device->RSSetViewports(1, &viewport);
    device->ClearRenderTargetView(d3d.target.p, clear);

    std::array<ColouredVertex, 3> corners{};
    const std::array<Vertex, 3> triangle = TriangleNow();
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = {triangle[i].x, triangle[i].y, ToRgba(triangle[i].rgb)};
    device->UpdateSubresource(d3d.vertices.p, 0, nullptr, corners.data(), 0, 0);
    const UINT stride = sizeof(ColouredVertex);
    const UINT offset = 0;
    device->IASetInputLayout(d3d.layout.p);
    device->IASetVertexBuffers(0, 1, &d3d.vertices.p, &stride, &offset);
    device->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    device->VSSetShader(d3d.vertexShader.p);
    device->PSSetShader(d3d.pixelShader.p);
    device->Draw(3, 0);
    if (d3d.text.p != nullptr)
        device->CopySubresourceRegion(d3d.backBuffer.p, 0, TextMargin, TextMargin, 0, d3d.text.p, 0,
                                      nullptr);
}

// The centre and bottom-right pixels of the back buffer, read through a staging copy.
std::wstring ReadBackBuffer(Direct3D10& d3d, const RendererArguments& arguments)
{
    D3D10_TEXTURE2D_DESC desc{};
    d3d.backBuffer->GetDesc(&desc);
    desc.Usage = D3D10_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D10_CPU_ACCESS_READ;
    desc.MiscFlags = 0;
    Held<ID3D10Texture2D> copy;
    D3D10_MAPPED_TEXTURE2D mapped{};
    if (FAILED(d3d.device->CreateTexture2D(&desc, nullptr, &copy.p)))
        return L"center=unread corner=unread";
    d3d.device->CopyResource(copy.p, d3d.backBuffer.p);
    if (FAILED(copy->Map(0, D3D10_MAP_READ, 0, &mapped)))
        return L"center=unread corner=unread";
    const auto pixel = [&](int x, int y)
    {
        std::uint32_t rgba = 0;
        std::memcpy(&rgba, static_cast<const BYTE*>(mapped.pData) + y * mapped.RowPitch + x * 4, 4);
        return ((rgba & 0xFF) << 16) | (rgba & 0xFF00) | ((rgba >> 16) & 0xFF);
    };
    std::wstring facts = L"center=" + Hex(pixel(arguments.width / 2, arguments.height / 2)) +
                         L" corner=" + Hex(pixel(arguments.width - 1, arguments.height - 1));
    copy->Unmap(0);
    return facts;
}

int Run(Direct3D10& d3d, const RendererArguments& arguments)
{
    // For full screen DXGI switches the display once the mode is known to exist.
    const HWND window = CreateRendererWindow(L"Quorvel Direct3D 10 renderer", arguments);
    if (window == nullptr || !CreateDevice(d3d, window, arguments))
        return ApiFailedStatus;
    if (arguments.fullScreen != 0)
    {
        DXGI_MODE_DESC mode{};
        if (!CheckMode(d3d, arguments, mode))
        {
            ShowWindow(window, SW_HIDE);
            return ApiFailedStatus;
        }
        d3d.swapChain->ResizeTarget(&mode);
        const HRESULT result = d3d.swapChain->SetFullscreenState(TRUE, nullptr);
        if (FAILED(result))
            return ReportFailure(L"IDXGISwapChain::SetFullscreenState", result);
        d3d.fullScreen = true;
    }
    const TextImage text = DrawSettingsText(L"Quorvel Direct3D 10 renderer", arguments);
    if (!CreatePipeline(d3d) || !CreateTargets(d3d, text))
        return ApiFailedStatus;

    const UINT syncInterval = arguments.vsync != 0 ? 1 : 0;
    RunFrames(
        [&](bool first)
        {
            DrawFrame(d3d, arguments);
            if (first)
            {
                BOOL fullScreen = FALSE;
                d3d.swapChain->GetFullscreenState(&fullScreen, nullptr);
                // Direct3D 10 cannot be asked its driver type or the sync interval: these are the
                // values the device was made and is presented with.
                ReportFirstFrame(window, L"api=Direct3D10 interval=" +
                                             std::to_wstring(syncInterval) +
                                             (arguments.referenceRasterizer != 0
                                                  ? L" device=D3D10_DRIVER_TYPE_REFERENCE"
                                                  : L" device=D3D10_DRIVER_TYPE_HARDWARE") +
                                             L" dxgiFullScreen=" + std::to_wstring(fullScreen) +
                                             L" " + ReadBackBuffer(d3d, arguments));
            }
            d3d.swapChain->Present(syncInterval, 0);
        });
    return 0;
}

} // namespace

int RunRenderer(const RendererArguments& arguments)
{
    Direct3D10 d3d;
    const int status = Run(d3d, arguments);
    // A swap chain must leave full screen before it is released; that gives the mode back.
    if (d3d.fullScreen)
        d3d.swapChain->SetFullscreenState(FALSE, nullptr);
    return status;
}
