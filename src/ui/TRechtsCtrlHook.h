// What the base form needs of its side panel object. The panel itself lives in a library above the
// form's, so the form reaches it only through this interface.
#pragma once

class TRechtsCtrlHook
{
public:
    virtual ~TRechtsCtrlHook() = default;
    virtual void ShowBtn() = 0;
    virtual void Aktualisieren(bool speichern, bool oeffnen, bool erzwingen) = 0;
    virtual void Schliessen(bool mitspeichern) = 0;
    virtual void Resize(int newwidth, int newheight, bool mitwidth) = 0;
    virtual void OeffneGruppeKapitel(int Gruppe_ID, int KapitelBtn_ID) = 0;
};
