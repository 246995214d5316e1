// The program settings of the side panel: its group alone and nested, with and without expert
// mode and sibling program; the QRZ password typed unseen and kept out of the trace; the four
// default web addresses without the link file; the folder links, the locator calculator, the
// Edge option and saves while the panel is locked.
#include "RechtsCtrlHilfe.h"

#include "app/container/TProgControlRechtsCtrl.h"

using namespace rechtstest;

namespace {

// A form whose side panel holds the program settings alone.
class ProgTestForm : public TpzForm
{
public:
    explicit ProgTestForm(bool unter)
    {
        resize(1600, 1000);
        rc = new TRechtsCtrlInterface(this, true);
        ctrl = std::make_unique<TProgControlRechtsCtrl>(this, unter);
    }
    ~ProgTestForm() override { ctrl.reset(); }
    void DoFormInitRechtsCtrl() override { ctrl->EinstellungenRechts(); }
    void DoFormSpeichereRechtsCtrl(bool f) override { ctrl->SpeichereRechts(f); }
    TRechtsCtrlInterface* rc;
    std::unique_ptr<TProgControlRechtsCtrl> ctrl;
};

class ProgRechts : public RechtsTest
{
protected:
    std::unique_ptr<ProgTestForm> pf;

    ~ProgRechts() override
    {
        pf.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TRechtsCtrlBasis& baueProg(bool unter)
    {
        pf.reset();
        pf = std::make_unique<ProgTestForm>(unter);
        pf->rc->Aktualisieren(false, false, false);
        pf->rc->Aufbau(-2, nullptr, true);
        pf->rc->DatenInForm(nullptr);
        return *pf->rc;
    }
    int pid(const QString& caption) const
    {
        const auto& arr = pf->rc->arr;
        for (int i = 1; i < int(arr.size()); ++i)
            if (arr[size_t(i)].Caption == caption)
                return i;
        return 0;
    }
    int gebunden(const void* var) const
    {
        const auto& arr = pf->rc->arr;
        for (int i = 1; i < int(arr.size()); ++i)
            if (arr[size_t(i)].VarAdresse() == var)
                return i;
        return 0;
    }
    template <class T> T* pwidget(int ID)
    {
        for (QWidget* w : pf->rc->WidgetsVon(ID))
            if (auto* t = qobject_cast<T*>(w))
                return t;
        return nullptr;
    }
    static void setzeDraskel(const QString& s)
    {
        ToSetupExternProgramme pr = ToSetups.getExtern()->Programme();
        pr.setDraskelPfadProg(s);
        ToSetups.getExtern()->setProgramme(pr);
    }
};

const QString kUser = QStringLiteral("QRZ.com-User");
const QString kPasswort = QStringLiteral("QRZ.com-Passwort");

} // namespace

TEST_F(ProgRechts, DeclarationsAloneNestedExpertAndWithSiblingProgram)
{
    struct Fall
    {
        const char* name;
        bool unter;
        bool experte;
        const char* draskel;
        bool kopf; // heading, colour number, expert area and help of its own
        bool web; // rows of web addresses, QRZ login, Edge and callbook
        bool qrz; // QRZ remark and edits shown
    };
    const Fall faelle[] = {
        { "alone, expert", false, true, "", true, true, true },
        { "alone, not expert", false, false, "", true, false, false },
        { "alone, sibling set", false, true, "/opt/dk/", true, true, false },
        { "nested", true, true, "", false, false, false },
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        experte(6, fall.experte);
        setzeDraskel(QString::fromUtf8(fall.draskel));
        TRechtsCtrlBasis& r = baueProg(fall.unter);
        TProgControlRechtsCtrl& k = *pf->ctrl;
        EXPECT_TRUE(k.DatenInitialisiert);
        EXPECT_EQ(r.hauptUeberschrift == QStringLiteral("Programm-Einstellungen"), fall.kopf);
        EXPECT_EQ(r.ExpertenmodusIndex, fall.kopf ? 6 : -1);
        EXPECT_EQ(pid(QStringLiteral("weitere Hilfe")) > 0, fall.kopf);
        EXPECT_EQ(pid(QStringLiteral("FUNKTIONEN ZUM LADEN DER BILDER")) > 0, fall.kopf && fall.experte);
        const int gruppe = pid(QStringLiteral("weitere <b>Programm</b>-Einstellungen"));
        ASSERT_GT(gruppe, 0);
        EXPECT_EQ(r.arr[size_t(gruppe)].Feldattribut, eRechtsCtrlGruppeBtn);
        EXPECT_EQ(r.arr[size_t(gruppe + 1)].Feldattribut, eRechtsCtrlGruppe);
        EXPECT_EQ(gebunden(&k.RechtsRec.ARec.Prog.eEigLoc_text) > 0, true);
        ASSERT_GT(k.IDRec.ID_Label_DK, 0);
        EXPECT_EQ(r.arr[size_t(k.IDRec.ID_Label_DK)].Caption,
            QStringLiteral("Ordner :   ") + QString::fromUtf8(fall.draskel));
        EXPECT_EQ(pid(QStringLiteral("Webseiten und Call-Datenbanken")) > 0, fall.web);
        EXPECT_EQ(gebunden(&k.RechtsRec.cedge_b) > 0, fall.web);
        EXPECT_EQ(k.IDRec.ID_Label_CB > 0, fall.web);
        EXPECT_EQ(k.IDRec.ID_Label_QRZ > 0, fall.web);
        if (fall.web) {
            EXPECT_EQ(r.arr[size_t(k.IDRec.ID_Label_QRZ)].visible, fall.qrz);
            EXPECT_EQ(r.arr[size_t(pid(kUser))].visible, fall.qrz);
            EXPECT_EQ(r.arr[size_t(pid(kPasswort))].visible, fall.qrz);
            // The remark names the placeholder the addresses really replace.
            const int bem = pid(QStringLiteral("Webseiten und Call-Datenbanken"));
            QString anmerkung;
            for (int i = bem; i < bem + 6; ++i)
                if (r.arr[size_t(i)].Caption.contains(u"Platzhalter"))
                    anmerkung = r.arr[size_t(i)].Caption;
            EXPECT_TRUE(anmerkung.contains(QStringLiteral("\r\n##R = Himmelsrichtung\r\n")));
            EXPECT_FALSE(anmerkung.contains(QStringLiteral("##r")));
        }
        pf.reset();
    }
}

TEST_F(ProgRechts, PasswordIsTypedUnseenAndNeverTraced)
{
    experte(6, true);
    TRechtsCtrlBasis& r = baueProg(false);
    const int pw = pid(kPasswort);
    ASSERT_GT(pw, 0);
    auto* e = pwidget<QLineEdit>(pw);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    EXPECT_EQ(e->text(), QStringLiteral("geheim-42"));
    auto* user = pwidget<QLineEdit>(pid(kUser));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->echoMode(), QLineEdit::Normal);

    monitor.lines.clear();
    e->setText(QStringLiteral("neu-99"));
    ASSERT_FALSE(opt.gespeichert.empty());
    EXPECT_EQ(letzterRec(2).Prog.eqrzcom_pw_text, QStringLiteral("neu-99"));
    EXPECT_FALSE(monitor.lines.isEmpty());
    for (const QString& z : monitor.lines)
        EXPECT_FALSE(z.contains(u"neu-99") || z.contains(u"geheim")) << z.toStdString();
    EXPECT_FALSE(r.gesperrt);
}

TEST_F(ProgRechts, WithoutLinkFileTheDefaultAddressesStandAndAreSaved)
{
    experte(6, true);
    baueProg(false);
    TProgControlRechtsCtrl& k = *pf->ctrl;
    const auto standard = TMV4ContainerFkt::StandardVorlagen();
    EXPECT_EQ(k.RechtsRec.ARec.Prog.eweb_text, standard);
    auto* e = pwidget<QLineEdit>(pid(QStringLiteral("eigener Locator")));
    ASSERT_NE(e, nullptr);
    e->setText(QStringLiteral("JO40AB"));
    EXPECT_EQ(letzterRec(2).Prog.eweb_text, standard);
    EXPECT_EQ(letzterRec(2).Prog.eEigLoc_text, QStringLiteral("JO40AB"));

    // Addresses read from the file stay as they are, until the defaults link puts all four back.
    opt.web = { QStringLiteral("https://a.example/"), QString(), QString(), QString() };
    baueProg(false);
    EXPECT_EQ(pf->ctrl->RechtsRec.ARec.Prog.eweb_text[0], QStringLiteral("https://a.example/"));
    pf->ctrl->RechtsRec.ARec.Prog.cwebauto_checked = { false, false, false, false };
    pf->ctrl->WebStandardEinsetzenClick(nullptr);
    EXPECT_EQ(pf->ctrl->RechtsRec.ARec.Prog.eweb_text, standard);
    EXPECT_EQ(
        pf->ctrl->RechtsRec.ARec.Prog.cwebauto_checked, (std::array<bool, 4> { true, true, true, true }));
    auto* web1 = pwidget<QLineEdit>(pid(QStringLiteral("Call-Datenbank 1")));
    ASSERT_NE(web1, nullptr);
    EXPECT_EQ(web1->text(), standard[0]);
}

TEST_F(ProgRechts, FolderLinksLocatorCalculatorAndEdge)
{
    experte(6, true);
    setzeDraskel(QStringLiteral("/opt/dk/"));
    TRechtsCtrlBasis& r = baueProg(false);
    TProgControlRechtsCtrl& k = *pf->ctrl;
    EXPECT_FALSE(r.arr[size_t(pid(kUser))].visible);

    // Choosing no folder for the sibling shows the QRZ login.
    opt.draskel.clear();
    k.DraskelOrdnerAendernClick(nullptr);
    EXPECT_EQ(r.arr[size_t(k.IDRec.ID_Label_DK)].Caption, QStringLiteral("DRASKEL.EXE :"));
    EXPECT_TRUE(r.arr[size_t(pid(kUser))].visible);
    EXPECT_TRUE(r.arr[size_t(k.IDRec.ID_Label_QRZ)].visible);
    EXPECT_FALSE(pwidget<QLineEdit>(pid(kPasswort))->isHidden());

    opt.callbook = QStringLiteral("/media/cd/");
    k.CallbookOrdnerAendernClick(nullptr);
    EXPECT_EQ(r.arr[size_t(k.IDRec.ID_Label_CB)].Caption, QStringLiteral("Callbook-CD :/media/cd/"));

    k.LocatorBerechnenClick(nullptr);
    EXPECT_EQ(k.RechtsRec.ARec.Prog.eEigLoc_text, QStringLiteral("JO62QM"));
    EXPECT_EQ(pwidget<QLineEdit>(pid(QStringLiteral("eigener Locator")))->text(), QStringLiteral("JO62QM"));

    // The Edge box is stored at once, on and off; nothing is asked or started.
    auto* edge = pwidget<QCheckBox>(gebunden(&k.RechtsRec.cedge_b));
    ASSERT_NE(edge, nullptr);
    edge->click();
    EXPECT_TRUE(ToSetups.getExtern()->Web().Edge());
    edge->click();
    EXPECT_FALSE(ToSetups.getExtern()->Web().Edge());
    EXPECT_TRUE(dienst.shown.empty());

    int kontext = 0;
    k.hilfe = [&](int c) { kontext = c; };
    k.ProgrammHilfeClick(nullptr);
    EXPECT_EQ(kontext, 300000001);
}

TEST_F(ProgRechts, SaveBeforeDeclarationOrWhileLockedDoesNothing)
{
    experte(6, true);
    ProgTestForm form(false);
    form.ctrl->SpeichereRechts(true);
    EXPECT_TRUE(opt.gespeichert.empty());
    form.rc->Aktualisieren(false, false, false);
    opt.gespeichert.clear();
    for (bool* flag : { &form.rc->gesperrt, &form.rc->inDateninForm }) {
        *flag = true;
        form.ctrl->SpeichereRechts(false);
        form.ctrl->RechtsAnpassen(nullptr);
        *flag = false;
    }
    EXPECT_TRUE(opt.gespeichert.empty());
    form.ctrl->RechtsAnpassen(nullptr);
    EXPECT_EQ(opt.gespeichert.size(), 1u);
    EXPECT_FALSE(form.rc->gesperrt);
}
