/*
 * Builds the message dialog from its layout and closes it when its OK button is clicked.
 */
#include "td/Screens/TMessageBox.h"

#include "Quorrel/Core/UI/QuillButton.h"
#include "Quorrel/Core/UI/TextLayer.h"

TMessageBox::TMessageBox() = default;

TMessageBox::~TMessageBox()
{
    // The button leaves the dialog before the dialog's parts go.
    mOk.reset();
}

QRResultEnum TMessageBox::CreateContent()
{
    // Each step passes up the first nonzero result, so a failure leaves the later parts uncreated.
    if (QRResultEnum r = Init(kLayout, this, static_cast<widget::WidgetHitTestListener*>(this), &GetRoot(), true))
        return r;
    if (QRResultEnum r = AppendImageLayer(u"back", kModeNoHit))
        return r;
    if (QRResultEnum r = CreateCenteredText(u"text/message", u"IllegalResolutionMessage", SmallFont()))
        return r;
    mOk = std::make_unique<gui::QuillButton>();
    if (QRResultEnum r = mOk->Init(GetContainer(), u"button/b1_normal", u"button/b1_over", u"button/b1_ok/label"))
        return r;
    mOk->SetClickListener(this);
    mOk->SetPosition(516.0f, 535.0f, 0.0f);
    if (QRResultEnum r = AddChild(static_cast<widget::Button*>(mOk.get())))
        return r;
    layer::TextLayer* label = nullptr;
    if (QRResultEnum r = CreateCenteredText(u"button/b1_ok/label", u"b1_ok", LargeFont(), &label))
        return r;
    // The label takes the button's own position, 516 by 535, so its text sits on the button.
    label->SetPosition(516.0f, 535.0f, 0.0f);
    return QR_OK;
}

QRResultEnum TMessageBox::OnButtonClick(widget::Button& button)
{
    // The click sound plays for any button, but only the OK button closes the dialog.
    PlaySound("simple");
    if (&button == static_cast<widget::Button*>(mOk.get()))
        return Close(true);
    return QR_OK;
}
