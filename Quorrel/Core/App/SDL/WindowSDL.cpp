/*
 * Wraps one SDL window and its OpenGL context as a task. Each WindowSDL registers itself in a
 * process-wide list, so the static PumpOne can route a polled event by its window ID to the
 * matching object. Each update first handles a pending close by hiding the window and finishing
 * the task. It then raises the window for a show request from a later instance, then pumps one
 * event. HandleEvent keeps Alt+Enter and window events and passes the rest to the input object.
 * The context is made lazily in MakeCurrent and freed with the OS window only in Release.
 */
#include "Quorrel/Core/App/SDL/WindowSDL.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Input/SDL/InputSDL.h"

#include <SDL.h>

#include <algorithm>

namespace app
{
namespace
{
// Never destroyed: windows are deleted by the singleton teardown at exit,
// after ordinary statics may already be gone.
std::vector<WindowSDL*>& LiveWindows()
{
    static auto* windows = new std::vector<WindowSDL*>();
    return *windows;
}

bool IsAlt(SDL_Keycode key)
{
    return key == SDLK_LALT || key == SDLK_RALT;
}

bool IsReturn(SDL_Keycode key)
{
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}
} // namespace

WindowSDL::WindowSDL(input::InputSDL* input) : mInput(input)
{
    // Registration makes this object reachable from PumpOne; the destructor removes it, so routing
    // never reaches a deleted window.
    LiveWindows().push_back(this);
}

WindowSDL::~WindowSDL()
{
    // Release runs before unregistering, and FindWindow skips entries without an OS window, so no
    // event reaches this object in between.
    Release();
    auto& windows = LiveWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

bool WindowSDL::InitVideo()
{
    // After the first success this returns at once, so the hint and the init happen once; EVENTS
    // is started with VIDEO so PumpOne has a queue to poll.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // A fullscreen game must stay on screen when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        base::LogClassF("SDL video cannot start: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void WindowSDL::RequestContextFormat()
{
    // These attributes apply to windows created after the call, which is why both Create and the
    // probe call this just before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // The renderer never tests depth, and a depth buffer slows software rasterisers down.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::vector<MonitorInfo> WindowSDL::EnumerateMonitors()
{
    std::vector<MonitorInfo> monitors;
    if (!InitVideo())
        return monitors;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i)
    {
        SDL_Rect bounds;
        // Displays whose bounds cannot be read or are empty are skipped, so positions in the
        // result need not match SDL display indices.
        if (SDL_GetDisplayBounds(i, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
            continue;
        SDL_Rect work = bounds;
        // When the usable area is unknown or empty, the work area falls back to the whole display.
        if (SDL_GetDisplayUsableBounds(i, &work) != 0 || work.w <= 0 || work.h <= 0)
            work = bounds;
        MonitorInfo monitor;
        monitor.x = bounds.x;
        monitor.y = bounds.y;
        monitor.width = static_cast<uint32_t>(bounds.w);
        monitor.height = static_cast<uint32_t>(bounds.h);
        monitor.workX = work.x;
        monitor.workY = work.y;
        monitor.workWidth = static_cast<uint32_t>(work.w);
        monitor.workHeight = static_cast<uint32_t>(work.h);
        // Display 0 is marked primary; if display 0 was skipped, no entry is primary and
        // PickMonitor falls back to the first one.
        monitor.primary = i == 0;
        monitors.push_back(monitor);
    }
    return monitors;
}

QRResultEnum WindowSDL::Create(WindowPoint position, WindowSize size, WindowSize clientSize, bool windowed,
                               const std::u16string& caption)
{
    mCaption = caption;
    if (!InitVideo())
        return QR_ERROR;

    mPosition = position;
    // Only a windowed start has a real windowed position; after a fullscreen start, switching to
    // windowed centres the window instead.
    mHasWindowedPosition = windowed;
    mSize = size;
    mClientSize = clientSize;
    mWindowed = windowed;

    // The visual is picked when the window is made, so the context's format is fixed here.
    RequestContextFormat();

    const std::string title = base::ToUtf8(caption);
    // SDL_WINDOW_FULLSCREEN_DESKTOP covers the display at the desktop's own resolution, so the
    // client size only matters windowed.
    const Uint32 modeFlag = windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Fullscreen, the position is the monitor's origin, which picks the monitor.
    mWindow = SDL_CreateWindow(title.c_str(), position.x, position.y, static_cast<int>(clientSize.width),
                               static_cast<int>(clientSize.height), SDL_WINDOW_OPENGL | modeFlag);
    if (!mWindow)
    {
        base::LogClassF("The window cannot be created: %s\n", SDL_GetError());
        return QR_ERROR;
    }
    // Text input is switched on so that SDL_TEXTINPUT events with typed characters reach the input
    // object.
    SDL_StartTextInput();
    // mCreated gates OnUpdate and Destroy: a window that failed to be created neither pumps events
    // nor finishes itself.
    mCreated = true;
    OnCreated();
    return QR_OK;
}

void WindowSDL::Destroy()
{
    // The OS window only disappears here: the renderer still owns objects of
    // the OpenGL context and releases them after the loop, so the context and
    // the window live until this object goes.
    if (mWindow)
        SDL_HideWindow(mWindow);
    if (mCreated)
    {
        // mDestroyed makes OnUpdate call Destroy only once, and mFinished ends this task.
        mDestroyed = true;
        mFinished = true;
    }
}

void WindowSDL::Release()
{
    if (mContext)
    {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
        mContext = nullptr;
    }
    if (mWindow)
    {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
}

QRResultEnum WindowSDL::SetWindowMode(WindowSize size, bool windowed)
{
    if (!mWindow)
        return QR_ERROR;
    // A request that matches the current mode and size does nothing, so repeated calls leave the
    // window untouched.
    if (windowed == mWindowed && size.width == mSize.width && size.height == mSize.height)
        return QR_OK;
    mWindowed = windowed;
    mSize = size;
    mClientSize = size;
    if (windowed)
    {
        SDL_SetWindowFullscreen(mWindow, 0);
        SDL_SetWindowSize(mWindow, static_cast<int>(size.width), static_cast<int>(size.height));
        // A game that started fullscreen has no windowed place yet: centre it.
        if (mHasWindowedPosition)
            SDL_SetWindowPosition(mWindow, mPosition.x, mPosition.y);
        else
            SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    else
    {
        // Cover the display first: without a window manager (a bare X server)
        // nobody acts on the fullscreen request, and the window must still fill
        // the screen. With one, the request takes over from here.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(mWindow), &bounds) == 0)
        {
            SDL_SetWindowPosition(mWindow, bounds.x, bounds.y);
            SDL_SetWindowSize(mWindow, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // Showing and raising after either branch leaves the window visible and in front in its new
    // mode.
    SDL_ShowWindow(mWindow);
    SDL_RaiseWindow(mWindow);
    return QR_OK;
}

QRResultEnum WindowSDL::SetWindowedSize(WindowSize size)
{
    if (!mWindow)
        return QR_ERROR;
    mSize = size;
    mClientSize = size;
    SDL_SetWindowSize(mWindow, static_cast<int>(size.width), static_cast<int>(size.height));
    // The stored position is reapplied, so a resize keeps the window's top-left corner in place.
    SDL_SetWindowPosition(mWindow, mPosition.x, mPosition.y);
    return QR_OK;
}

bool WindowSDL::MakeCurrent()
{
    if (!mWindow)
        return false;
    // The context is created on the first call only; later calls just make it current again.
    if (!mContext)
    {
        mContext = SDL_GL_CreateContext(mWindow);
        if (!mContext)
        {
            base::LogClassF("No OpenGL 3.3 core context: %s\n", SDL_GetError());
            return false;
        }
        // A swap interval of 0 turns vsync off, so SwapBuffers does not wait for the display
        // refresh.
        SDL_GL_SetSwapInterval(0);
    }
    return SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext)) == 0;
}

void WindowSDL::SwapBuffers()
{
    if (mWindow)
        SDL_GL_SwapWindow(mWindow);
}

void WindowSDL::GetDrawableSize(int& width, int& height)
{
    // Both sizes are zeroed first, so callers get 0x0 when there is no window.
    width = height = 0;
    if (mWindow)
        SDL_GL_GetDrawableSize(mWindow, &width, &height);
}

bool WindowSDL::IsVisible()
{
    if (!mWindow)
        return false;
    return (SDL_GetWindowFlags(mWindow) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void WindowSDL::ShowErrorMessage(const char* title, const char* text)
{
    base::LogClassF("%s: %s\n", title, text);
    if (!mUnattended)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, mWindow);
}

void WindowSDL::Raise()
{
    if (!mWindow)
        return;
    SDL_RestoreWindow(mWindow);
    SDL_ShowWindow(mWindow);
    SDL_RaiseWindow(mWindow);
}

uint32_t WindowSDL::GetWindowId() const
{
    // With no OS window the ID is 0, the same value PumpOne uses for events without a window, and
    // FindWindow never matches a window that has none.
    return mWindow ? SDL_GetWindowID(mWindow) : 0;
}

WindowSDL* WindowSDL::FindWindow(uint32_t windowId)
{
    auto& windows = LiveWindows();
    // A match needs a live OS window, so a released window never receives events.
    for (WindowSDL* window : windows)
        if (window->mWindow && window->GetWindowId() == windowId)
            return window;
    // Events without a window (or for one that is gone) go to the main window.
    for (WindowSDL* window : windows)
        if (window->mWindow)
            return window;
    return nullptr;
}

bool WindowSDL::PumpOne()
{
    // Before SDL's event part is started there is no queue to poll.
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    SDL_Event event;
    if (!SDL_PollEvent(&event))
        return false;
    // Events that carry no window, such as quit, keep ID 0 and so go to the first live window.
    Uint32 windowId = 0;
    switch (event.type)
    {
    case SDL_WINDOWEVENT: windowId = event.window.windowID; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: windowId = event.key.windowID; break;
    case SDL_TEXTINPUT: windowId = event.text.windowID; break;
    case SDL_MOUSEMOTION: windowId = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: windowId = event.button.windowID; break;
    case SDL_MOUSEWHEEL: windowId = event.wheel.windowID; break;
    default: break;
    }
    // With no live window the event is still taken off the queue and dropped, and true is still
    // returned.
    if (WindowSDL* window = FindWindow(windowId))
        window->HandleEvent(event);
    return true;
}

QRResultEnum WindowSDL::OnUpdate(float /*dt*/)
{
    // Nothing happens before Create succeeds or after the task has finished.
    if (!mCreated || mFinished)
        return QR_OK;
    // A pending close is handled before any further event, and only once, since Destroy sets
    // mDestroyed.
    if (mCloseRequested && !mDestroyed)
    {
        Destroy();
        return QR_OK;
    }
    if (mInstanceLock && mInstanceLock->TakeShowRequest())
    {
        base::LogClassF("Another instance asked to show the window\n");
        Raise();
    }
    // The application's update also pumps one event, so each loop iteration can take up to two
    // events off the queue.
    PumpOne();
    return QR_OK;
}

void WindowSDL::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        // OnCloseRequest decides whether a quit stops the task; if it refuses, the window stays
        // open.
        if (OnCloseRequest())
            Stop();
        return;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        return;
    case SDL_KEYDOWN:
        // Alt is tracked here: Return while Alt is held sets mSwitchRequested and is not passed on
        // to input. Example: Alt down, Return down switches once and clears mAltDown, so a second
        // Return needs Alt pressed again.
        if (IsAlt(event.key.keysym.sym))
            mAltDown = true;
        if (mAltDown && IsReturn(event.key.keysym.sym))
        {
            mSwitchRequested = true;
            mAltDown = false;
            return;
        }
        break;
    case SDL_KEYUP:
        if (IsAlt(event.key.keysym.sym))
            mAltDown = false;
        break;
    default:
        break;
    }
    if (mInput)
        mInput->HandleEvent(event);
}

void WindowSDL::HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        if (OnCloseRequest())
            Stop();
        break;
    case SDL_WINDOWEVENT_MOVED:
        // Only moves while windowed and not minimised are stored, so fullscreen or minimised
        // positions never overwrite the windowed place.
        if (mWindowed && !mMinimized)
        {
            mPosition = {event.data1, event.data2};
            mHasWindowedPosition = true;
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        mMinimized = true;
        RefreshFocus();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        mMinimized = false;
        RefreshFocus();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        mActive = true;
        RefreshFocus();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        mActive = false;
        // Alt is cleared on focus loss, since its key-up may go to another window and Alt would
        // otherwise seem held on return.
        mAltDown = false;
        RefreshFocus();
        // Mouse capture is released only when mFocused is false after RefreshFocus.
        if (!mFocused)
            SDL_CaptureMouse(SDL_FALSE);
        break;
    case SDL_WINDOWEVENT_ENTER:
        mMouseInside = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // The global mouse position minus the window position gives the last point in window
        // coordinates; e.g. a mouse at (1930,400) and a window at (1920,0) give (10,400). Input
        // gets a final move there, then the leave.
        if (mMouseInside && mInput && mWindow)
        {
            int gx = 0, gy = 0, wx = 0, wy = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            SDL_GetWindowPosition(mWindow, &wx, &wy);
            mInput->OnMouseMove(gx - wx, gy - wy);
            mInput->OnMouseLeave(gx - wx, gy - wy);
        }
        mMouseInside = false;
        break;
    default:
        break;
    }
}
} // namespace app
