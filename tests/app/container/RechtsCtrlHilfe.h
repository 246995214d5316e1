// The surroundings of the settings panel tests: a form with a side panel whose declarations come
// from the map settings controller, a recording stand-in for the program options controller, the
// map window's switches as named controls of the stand-in window, and the settings the panel
// writes put back after every test.
#pragma once

#include "StatistikHilfe.h"

#include "app/container/ContainerHooks.h"
#include "app/container/IEinstellungenProgrammEingCtrl.h"
#include "app/container/TKarteControlRechtsCtrl.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "ui/TpzCheckListBox.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TRechtsCtrlInterface.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace rechtstest {

// What the program options controller was asked; its record is filled with known colours.
struct OptionenProtokoll
{
    QStringList log;
    std::vector<std::pair<TEinstellungenProgrammEingAlleCtrlRec, int>> gespeichert;
    // The web addresses read from the link file; empty as without the file.
    std::array<QString, 4> web {};
    QString kalkloc = QStringLiteral("JO62QM");
    QString draskel;
    QString callbook;
};

// Colour i of row r of a table: distinct per table, row and slot.
inline TColor Farbe(int tabelle, int r, int i)
{
    return TColor(0x010000 * (tabelle + 1) + 0x100 * (r + 1) + i + 1);
}

class FakeOptionen : public IEinstellungenProgrammEingCtrl
{
public:
    explicit FakeOptionen(OptionenProtokoll& p)
        : prot(p)
    { }
    void InitDatenRec(TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) override
    {
        prot.log << QStringLiteral("Init %1").arg(was);
        if (was & 1) {
            auto& f = R.Farben;
            f = {};
            for (size_t r = 0; r < f.FarbenPol_tca.size(); ++r)
                for (int i = 0; i < 20; ++i)
                    f.FarbenPol_tca[r][size_t(i)] = Farbe(0, int(r), i);
            for (size_t r = 0; r < f.FarbenPhys_tca.size(); ++r)
                for (int i = 0; i < 20; ++i)
                    f.FarbenPhys_tca[r][size_t(i)] = Farbe(1, int(r), i);
            for (size_t r = 0; r < f.FarbenDL_tca.size(); ++r)
                for (int i = 0; i < 20; ++i)
                    f.FarbenDL_tca[r][size_t(i)] = Farbe(2, int(r), i);
            f.palettenpol_i = 1;
            f.palettenphys_i = 2;
            f.palettendl_i = 0;
        }
        if (was & 2) {
            R.Prog = {};
            R.Prog.eEigLoc_text = QStringLiteral("JO50AA");
            R.Prog.eweb_text = prot.web;
            R.Prog.eqrzcom_user_text = QStringLiteral("nutzer");
            R.Prog.eqrzcom_pw_text = QStringLiteral("geheim-42");
        }
    }
    void SpeichereDatenRec(const TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) override
    {
        prot.log << QStringLiteral("Speichere %1").arg(was);
        prot.gespeichert.emplace_back(R, was);
    }
    // A reset writes the row's default into the settings: here every slot 0x00ABCDEF.
    void ResetPol(int i) override { reset(eKartenFarbenPol, i, QStringLiteral("ResetPol %1")); }
    void ResetPhys(int i) override { reset(eKartenFarbenPhys, i, QStringLiteral("ResetPhys %1")); }
    void ResetDL(int i) override { reset(eKartenFarbenDL, i, QStringLiteral("ResetDL %1")); }
    QString Kalkloc() override
    {
        prot.log << QStringLiteral("Kalkloc");
        return prot.kalkloc;
    }
    void GetCallbook() override
    {
        prot.log << QStringLiteral("GetCallbook");
        ToSetupExternEinCallBook cb = *ToSetups.getExtern()->Callbook().EinCB(0);
        cb.setPfad(prot.callbook);
        ToSetups.getExtern()->Callbook().setEinCB(0, cb);
    }
    void GetDraskel() override
    {
        prot.log << QStringLiteral("GetDraskel");
        ToSetups.getExtern()->Programme().setDraskelPfadProg(prot.draskel);
    }

private:
    void reset(enumKartenFarben art, int i, const QString& text)
    {
        prot.log << text.arg(i);
        TFarbPalette p;
        p.fill(0x00ABCDEF);
        ToSetups.getKarten()->setPalette(art, i + 1, p);
    }
    OptionenProtokoll& prot;
};

// A form with a side panel filled by the map settings controller.
class KartenTestForm : public TpzForm
{
public:
    KartenTestForm()
    {
        resize(1600, 1000);
        rc = new TRechtsCtrlInterface(this, true);
    }
    ~KartenTestForm() override { ctrl.reset(); }
    void DoFormInitRechtsCtrl() override
    {
        if (ctrl)
            ctrl->EinstellungenRechts();
    }
    void DoFormSpeichereRechtsCtrl(bool f) override
    {
        if (ctrl)
            ctrl->SpeichereRechts(f);
    }
    TRechtsCtrlInterface* rc;
    std::unique_ptr<TKarteControlRechtsCtrl> ctrl;
};

// The map window's named controls that the map settings read and set.
inline const char* const kSchalter[] = { "btnPolitischmv6_", "btnPhysismv6_", "btnOrtemv6_", "btnPrefixmv6_",
    "btnGradnetzmv6_", "btnLocatormv6_", "btnCQmv6_", "btnITUmv6_", "btnLighthousemv6_", "btnGraylinemv6_",
    "btnFlaggenDmv6_", "btnfotosmv6_" };

class RechtsTest : public stattest::StatistikTest
{
protected:
    ToSetupKarten alteKarten = *ToSetups.getKarten();
    ToSetupAnimation alteAnimation = *ToSetups.getAnimation();
    ToSetupExtern altesExtern = *ToSetups.getExtern();
    ToSetupWeitere alteWeitere = *ToSetups.getWeitere();
    ToSetupEigDaten alteEigDaten = *ToSetups.getEigDaten();
    TColor alteEmpfang = ToSetups.FarbeStatEmpfang_gc();
    TColor alteBestaetigt = ToSetups.FarbeStatBestaetigt_gc();
    OptionenProtokoll opt;
    // The program options controller of the layer above: a fake that records what it is asked.
    ContainerHooks::Scoped optionenHook { [this] {
        TContainerHooks h = ContainerHooks::hooks();
        h.optionenCtrl = [this](QWidget*) -> std::unique_ptr<IEinstellungenProgrammEingCtrl> {
            return std::make_unique<FakeOptionen>(opt);
        };
        return h;
    }() };
    std::unique_ptr<KartenTestForm> f;
    QRadioButton* rWelt = nullptr;
    QRadioButton* rDL = nullptr;
    QComboBox* combowie = nullptr;
    QListWidget* fotoordner = nullptr;
    // Whether the map's drawing was stopped at each click on a switch.
    QList<bool> klicksBeiStop;

    RechtsTest()
    {
        ToSetupExternProgramme pr = ToSetups.getExtern()->Programme();
        pr.setDraskelPfadProg(QString());
        ToSetups.getExtern()->setProgramme(pr);
        ToSetups.getExtern()->Web().setEdge(false);
        host.form2 = form.get();
        QWidget* w = &host.fensterW;
        for (const char* n : kSchalter) {
            auto* c = new QCheckBox(w);
            c->setObjectName(QString::fromLatin1(n));
            QObject::connect(c, &QCheckBox::clicked, c, [this, c] {
                host.log << QStringLiteral("klick ") + c->objectName();
                klicksBeiStop << host.karte->stopzeichnen;
            });
        }
        rWelt = new QRadioButton(w);
        rWelt->setObjectName(QStringLiteral("rWeltmv6_"));
        rDL = new QRadioButton(w);
        rDL->setObjectName(QStringLiteral("rDLmv6_"));
        rWelt->setChecked(true);
        combowie = new QComboBox(w);
        combowie->setObjectName(QStringLiteral("combowiemv6_"));
        combowie->addItems({ QStringLiteral("Karte"), QStringLiteral("Globus"), QStringLiteral("Azimutal") });
        QObject::connect(combowie, &QComboBox::currentIndexChanged, combowie,
            [this](int i) { host.log << QStringLiteral("Projektion %1").arg(i); });
        fotoordner = new QListWidget(w);
        fotoordner->setObjectName(QStringLiteral("clfotoordnermv6_"));
    }
    ~RechtsTest() override
    {
        f.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ToSetups.setKarten(alteKarten);
        ToSetups.setAnimation(alteAnimation);
        ToSetups.setExtern(altesExtern);
        ToSetups.setWeitere(alteWeitere);
        *ToSetups.getEigDaten() = alteEigDaten;
        ToSetups.setFarbeStatEmpfang_gc(alteEmpfang);
        ToSetups.setFarbeStatBestaetigt_gc(alteBestaetigt);
    }

    QCheckBox* schalter(const char* name)
    {
        return host.fensterW.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    static void experte(int bereich, bool an) { ToSetups.getWeitere()->setRechts_Expertenmodus(bereich, an); }

    // The panel declared and built for the map window (or a plain form), every group page made.
    TRechtsCtrlBasis& baue(bool kartenfenster = true)
    {
        f.reset();
        f = std::make_unique<KartenTestForm>();
        f->ctrl = std::make_unique<TKarteControlRechtsCtrl>(f.get(), false,
            kartenfenster ? nullptr : host.karte.get(), nullptr, kartenfenster ? &host : nullptr);
        f->ctrl->dkLogs = [] { return QStringList { QStringLiteral("Hauptlog  (ZU60ABCD.DAT)") }; };
        f->rc->Aktualisieren(false, false, false);
        // Every page and chapter built, as when each was opened.
        f->rc->Aufbau(-2, nullptr, true);
        f->rc->DatenInForm(nullptr);
        return *f->rc;
    }
    TKarteControlRechtsCtrl& c() { return *f->ctrl; }
    TRechtsCtrlBasis& p() { return *f->rc; }

    // The first element at or after von whose caption is text; 0 when there is none.
    int id(const QString& text, int von = 1) const
    {
        const auto& arr = f->rc->arr;
        for (int i = std::max(1, von); i < int(arr.size()); ++i)
            if (arr[size_t(i)].Caption == text)
                return i;
        return 0;
    }
    bool hat(const QString& text) const { return id(text) > 0; }
    // The item flags of a check list by caption: "1" visible.
    QString itemSichtbar(int ID, const QString& item) const
    {
        const TRechtsCtrlRec& r = f->rc->arr[size_t(ID)];
        const QStringList items = TToStrings::commaTextToList(r.Caption);
        const qsizetype k = items.indexOf(item);
        return k < 0 ? QStringLiteral("-")
                     : (k < r.itemvisible.size() ? QString(r.itemvisible.at(k)) : QStringLiteral("1"));
    }
    template <class T> T* widget(int ID)
    {
        for (QWidget* w : f->rc->WidgetsVon(ID))
            if (auto* t = qobject_cast<T*>(w))
                return t;
        return nullptr;
    }
    // Clicks item caption of the check list ID as a user does.
    void klickeItem(int ID, const QString& caption, bool an)
    {
        auto* cl = widget<TpzCheckListBox>(ID);
        ASSERT_NE(cl, nullptr) << ID;
        // Hidden items have no row: the row is found by its text.
        int k = -1;
        for (int i = 0; i < cl->count() && k < 0; ++i)
            if (cl->item(i)->text() == caption)
                k = i;
        ASSERT_GE(k, 0) << caption.toStdString();
        cl->setCurrentRow(k);
        cl->SetState(k, an ? Qt::Checked : Qt::Unchecked);
        cl->OnClickCheck(k);
    }
    // Chooses entry i of the radio group bound to var as a user does.
    void waehle(const void* var, int i)
    {
        for (int k = 1; k < int(f->rc->arr.size()); ++k) {
            if (f->rc->arr[size_t(k)].VarAdresse() != var)
                continue;
            if (auto* g = widget<TRechtsRadioGroup>(k)) {
                g->SetItemIndex(i);
                if (g->OnClick)
                    g->OnClick();
                return;
            }
        }
        ADD_FAILURE() << "no radio group";
    }
    const TEinstellungenProgrammEingAlleCtrlRec& letzterRec(int was)
    {
        for (auto it = opt.gespeichert.rbegin(); it != opt.gespeichert.rend(); ++it)
            if (it->second == was)
                return it->first;
        static TEinstellungenProgrammEingAlleCtrlRec leer;
        ADD_FAILURE() << "nothing stored with kind " << was;
        return leer;
    }
};

} // namespace rechtstest
