// The records that carry the texts of one message dialog from the service into its form, and the
// modal results the dialogs end with.
#pragma once

#include <QString>

// Modal results of the dialogs; the values are those the callers compare with.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
    mrWeiter = 15,
};

struct TJaNeinFrageWinRec
{
    QString caption_text;
    QString ueberschrift_text;
    QString frage_text;
    // Yes is the default answer.
    bool vorgabe = false;
};

struct THinweisWinRec
{
    QString caption_text;
    QString ueberschrift_text;
    QString hinweis_text;
    // Continue button instead of the close button.
    bool weiter = false;
    bool check_visible = false;
    // The check box state when the dialog closed.
    bool check_checked = false;
};

struct TFehlerWinRec
{
    QString hinweis_text;
};

struct TAchtungWinRec
{
    QString ueberschrift_text;
    QString hinweis_text;
};
