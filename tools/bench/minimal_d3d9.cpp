// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The renderer bench's Direct3D 9 baseline: a window, a windowed HAL device, one triangle per
// frame, Present at the asked interval; what the Direct3D 9 sample does at the least, without
// text or read-back. The device is released before the window goes.
#include "minimal_program.h"
#include "picture.h"

#include <d3d9.h>
#include <wrl/client.h>

namespace
{

struct ScreenVertex
{
    float x, y, z, rhw;
    D3DCOLOR colour;
};

int DrawFrames(HWND window, IDirect3DDevice9* device, const MinimalArguments& arguments)
{
    ScreenVertex vertices[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        const MinimalVertex& corner = MinimalTriangle[i];
        vertices[i] = {(corner.x + 1.0f) * 0.5f * static_cast<float>(arguments.width),
                       (1.0f - corner.y) * 0.5f * static_cast<float>(arguments.height), 0.5f, 1.0f,
                       0xFF000000u | corner.rgb};
    }
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    while (NextFrame(window))
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | ClearColour, 1.0f, 0);
        if (SUCCEEDED(device->BeginScene()))
        {
            device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, sizeof(ScreenVertex));
            device->EndScene();
        }
        FrameDrawn(window, L"minimal-Direct3D9");
        device->Present(nullptr, nullptr, nullptr, nullptr);
        FramePresented();
    }
    return 0;
}

int Run(HWND window, const MinimalArguments& arguments)
{
    Microsoft::WRL::ComPtr<IDirect3D9> d3d;
    d3d.Attach(Direct3DCreate9(D3D_SDK_VERSION));
    if (d3d.Get() == nullptr)
        return MinimalFailure(L"Direct3DCreate9", 0);
    D3DPRESENT_PARAMETERS present{};
    present.BackBufferWidth = static_cast<UINT>(arguments.width);
    present.BackBufferHeight = static_cast<UINT>(arguments.height);
    present.BackBufferCount = 1;
    present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present.hDeviceWindow = window;
    present.Windowed = TRUE;
    present.PresentationInterval =
        arguments.vsync != 0 ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    // Released before Direct3D itself, as it goes out of scope.
    Microsoft::WRL::ComPtr<IDirect3DDevice9> device;
    const HRESULT created =
        d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                          D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present, device.GetAddressOf());
    return FAILED(created) ? MinimalFailure(L"IDirect3D9::CreateDevice", created)
                           : DrawFrames(window, device.Get(), arguments);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return RunMinimalProgram(L"Minimal Direct3D 9 program", Run);
}
