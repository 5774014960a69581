// What runs a dialog's show and hide effects: a task updated with the frame
// manager that calls the dialog's OnShown and OnHidden when its effects end.
// The base shows and hides nothing by itself.
#pragma once

#include "Quorrel/Core/Base/Task.h"

namespace widget
{
class Dialog;

class DialogEffects : public base::Task
{
public:
    DialogEffects() : base::Task(true, false, true, false) {}
    // Clears the dialog's link to these effects.
    ~DialogEffects() override;

    virtual QRResultEnum AttachDialog(Dialog* dialog)
    {
        mDialog = dialog;
        return QR_OK;
    }
    virtual QRResultEnum Show() { return QR_OK; }
    virtual QRResultEnum Hide() { return QR_OK; }
    // Stops the task (its parent deletes it) and forgets the dialog.
    virtual QRResultEnum Detach();

    Dialog* GetDialog() const { return mDialog; }
    // Set when the effects joined a parent task, which deletes them once they stop.
    void SetHasParent() { mHasParent = true; }

protected:
    Dialog* mDialog = nullptr;
    bool mHasParent = false;
};
} // namespace widget
