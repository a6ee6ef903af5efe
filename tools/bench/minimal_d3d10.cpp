// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The renderer bench's Direct3D 10 baseline: a window, a hardware device with a windowed swap
// chain, one triangle per frame from a buffer made once, Present at the asked interval; what
// the Direct3D 10 sample does at the least, without text or read-back.
#include "minimal_program.h"
#include "picture.h"

#include <d3d10.h>
#include <wrl/client.h>

namespace
{

// Positions pass through; each pixel takes its corner colours' blend.
constexpr char ShaderSource[] = R"(
void Pass(float2 xy : POSITION, float4 rgba : COLOR, out float4 position : SV_Position,
          out float4 blend : COLOR)
{
    position = float4(xy, 0.5, 1.0);
    blend = rgba;
}
float4 Shade(float4 position : SV_Position, float4 blend : COLOR) : SV_Target { return blend; }
)";

struct CornerVertex
{
    float x, y;
    std::uint32_t rgba; // R in the lowest byte
};

// What the frames use; released in reverse order of making as it goes out of scope.
struct Pipeline
{
    Microsoft::WRL::ComPtr<ID3D10Device> device;
    Microsoft::WRL::ComPtr<IDXGISwapChain> swapChain;
    Microsoft::WRL::ComPtr<ID3D10RenderTargetView> target;
    Microsoft::WRL::ComPtr<ID3D10Blob> vertexCode;
    Microsoft::WRL::ComPtr<ID3D10Blob> pixelCode;
    Microsoft::WRL::ComPtr<ID3D10VertexShader> vertexShader;
    Microsoft::WRL::ComPtr<ID3D10PixelShader> pixelShader;
    Microsoft::WRL::ComPtr<ID3D10InputLayout> layout;
    Microsoft::WRL::ComPtr<ID3D10Buffer> vertices;
};

// Makes the device and every object the frames use, and binds them once; 0 or the status.
int Build(Pipeline& p, HWND window, const MinimalArguments& arguments)
{
    // One windowed buffer of the client's size, discarded at each Present.
    DXGI_SWAP_CHAIN_DESC chain{{static_cast<UINT>(arguments.width),
                                static_cast<UINT>(arguments.height),
                                {0, 0},
                                DXGI_FORMAT_R8G8B8A8_UNORM,
                                DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED,
                                DXGI_MODE_SCALING_UNSPECIFIED},
                               {1, 0},
                               DXGI_USAGE_RENDER_TARGET_OUTPUT,
                               1,
                               window,
                               TRUE,
                               DXGI_SWAP_EFFECT_DISCARD,
                               0};
    HRESULT result = D3D10CreateDeviceAndSwapChain(
        nullptr, D3D10_DRIVER_TYPE_HARDWARE, nullptr, 0, D3D10_SDK_VERSION, &chain,
        p.swapChain.GetAddressOf(), p.device.GetAddressOf());
    if (FAILED(result))
        return MinimalFailure(L"D3D10CreateDeviceAndSwapChain", result);
    ID3D10Texture2D* backBuffer = nullptr;
    result =
        p.swapChain->GetBuffer(0, __uuidof(ID3D10Texture2D), reinterpret_cast<void**>(&backBuffer));
    if (FAILED(result))
        return MinimalFailure(L"IDXGISwapChain::GetBuffer", result);
    result = p.device->CreateRenderTargetView(backBuffer, nullptr, p.target.GetAddressOf());
    backBuffer->Release();
    if (FAILED(result))
        return MinimalFailure(L"ID3D10Device::CreateRenderTargetView", result);

    result = D3D10CompileShader(ShaderSource, sizeof ShaderSource - 1, "minimal", nullptr, nullptr,
                                "Pass", "vs_4_0", 0, p.vertexCode.GetAddressOf(), nullptr);
    if (FAILED(result))
        return MinimalFailure(L"D3D10CompileShader (vs_4_0)", result);
    result = D3D10CompileShader(ShaderSource, sizeof ShaderSource - 1, "minimal", nullptr, nullptr,
                                "Shade", "ps_4_0", 0, p.pixelCode.GetAddressOf(), nullptr);
    if (FAILED(result))
        return MinimalFailure(L"D3D10CompileShader (ps_4_0)", result);
    result =
        p.device->CreateVertexShader(p.vertexCode->GetBufferPointer(),
                                     p.vertexCode->GetBufferSize(), p.vertexShader.GetAddressOf());
    if (FAILED(result))
        return MinimalFailure(L"ID3D10Device::CreateVertexShader", result);
    result =
        p.device->CreatePixelShader(p.pixelCode->GetBufferPointer(), p.pixelCode->GetBufferSize(),
                                    p.pixelShader.GetAddressOf());
    if (FAILED(result))
        return MinimalFailure(L"ID3D10Device::CreatePixelShader", result);
    const D3D10_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D10_INPUT_PER_VERTEX_DATA, 0},
        {"COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, 8, D3D10_INPUT_PER_VERTEX_DATA, 0},
    };
    result = p.device->CreateInputLayout(elements, 2, p.vertexCode->GetBufferPointer(),
                                         p.vertexCode->GetBufferSize(), p.layout.GetAddressOf());
    if (FAILED(result))
        return MinimalFailure(L"ID3D10Device::CreateInputLayout", result);

    CornerVertex corners[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        const std::uint32_t rgb = MinimalTriangle[i].rgb;
        corners[i] = {MinimalTriangle[i].x, MinimalTriangle[i].y,
                      0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF)};
    }
    D3D10_BUFFER_DESC buffer{};
    buffer.ByteWidth = sizeof corners;
    buffer.Usage = D3D10_USAGE_IMMUTABLE;
    buffer.BindFlags = D3D10_BIND_VERTEX_BUFFER;
    const D3D10_SUBRESOURCE_DATA data{corners, 0, 0};
    result = p.device->CreateBuffer(&buffer, &data, p.vertices.GetAddressOf());
    if (FAILED(result))
        return MinimalFailure(L"ID3D10Device::CreateBuffer", result);

    p.device->OMSetRenderTargets(1, p.target.GetAddressOf(), nullptr);
    const D3D10_VIEWPORT viewport{
        0, 0, static_cast<UINT>(arguments.width), static_cast<UINT>(arguments.height), 0.0f, 1.0f};
    p.device->RSSetViewports(1, &viewport);
    const UINT stride = sizeof(CornerVertex);
    const UINT offset = 0;
    p.device->IASetInputLayout(p.layout.Get());
    p.device->IASetVertexBuffers(0, 1, p.vertices.GetAddressOf(), &stride, &offset);
    p.device->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    p.device->VSSetShader(p.vertexShader.Get());
    p.device->PSSetShader(p.pixelShader.Get());
    return 0;
}

int Run(HWND window, const MinimalArguments& arguments)
{
    Pipeline p;
    int status = Build(p, window, arguments);
    const float clear[4] = {((ClearColour >> 16) & 0xFF) / 255.0f,
                            ((ClearColour >> 8) & 0xFF) / 255.0f, (ClearColour & 0xFF) / 255.0f,
                            1.0f};
    const UINT syncInterval = arguments.vsync != 0 ? 1 : 0;
    while (status == 0 && NextFrame(window))
    {
        p.device->ClearRenderTargetView(p.target.Get(), clear);
        p.device->Draw(3, 0);
        FrameDrawn(window, L"minimal-Direct3D10");
        p.swapChain->Present(syncInterval, 0);
        FramePresented();
    }
    // Nothing stays bound once the objects go.
    if (p.device.Get() != nullptr)
        p.device->ClearState();
    return status;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return RunMinimalProgram(L"Minimal Direct3D 10 program", Run);
}
