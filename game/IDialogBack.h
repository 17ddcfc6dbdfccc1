#pragma once

// A dialog's answer to the back action (Escape, or a phone's back button): what
// its dismissing button does — keep, cancel, collect or close. The game
// controller calls it on the top dialog.
class IDialogBack {
public:
    virtual ~IDialogBack() = default;

    // Dismisses the dialog as its dismissing button would; false when the dialog
    // may not be dismissed now (it stays, e.g. while the guide asks for a sale).
    virtual bool OnBack() = 0;
};
