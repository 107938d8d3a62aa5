// Drives the real program from inside its process as a new user does: loaded by Qt as a generic
// plugin (QT_QPA_GENERIC_PLUGINS), it fills the first-run wizard, answers each message box (no to
// a question, OK otherwise) and says on its standard output every window it met, then once that
// the main window is shown with its caption.
#include "ModalDriver.h"
#include "PiloteProgramme.h"

#include <QApplication>
#include <QDialog>
#include <QGenericPlugin>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// The wizard's windows filled as an artisan's services, liable to VAT from 1 January.
const std::map<QString, std::function<void(QWidget*)>>& Assistant()
{
    static const std::map<QString, std::function<void(QWidget*)>> fenetres = {
        {QStringLiteral("FrmParamEcran1"),
            [](QWidget* w) {
                TypeText(w, "EdRaisoc", QStringLiteral("Atelier Durand"), AfterTyping::Leave);
                TypeText(w, "EdEntAdr1", QStringLiteral("1 rue Haute"), AfterTyping::Leave);
                TypeText(w, "EdEntVille", QStringLiteral("L'Isle-Adam"), AfterTyping::Leave);
                TypeText(w, "EdEntMail", QStringLiteral("contact@durand.fr"), AfterTyping::Leave);
                ClickButton(w, "BtnSuivant");
            }},
        {QStringLiteral("FrmParam_Ecran_1bis"),
            [](QWidget* w) {
                TypeText(w, "EdSIRET", QStringLiteral("12345678200002"), AfterTyping::Leave);
                TypeText(w, "EdNAF", QStringLiteral("9602A"), AfterTyping::Leave);
                TypeText(w, "EdDateDebAct", QStringLiteral("01/02/2019"), AfterTyping::Leave);
                ClickButton(w, "RGEntCaisse0");
                ClickButton(w, "CbxRSIServ");
                ClickButton(w, "RgPeriode1");
                ClickButton(w, "CbxAssujettiTVA");
                TypeText(w, "EdNumTVA", QStringLiteral("FR44123456782"), AfterTyping::Leave);
                TypeText(w, "EdDateAssujettiTVA", QStringLiteral("01/01/2026"), AfterTyping::Leave);
                ClickButton(w, "BtnSuivant");
            }},
        {QStringLiteral("FrmParamEcran4"),
            [](QWidget* w) {
                ClickButton(w, "RgPrefCli0");
                ClickButton(w, "BtnSuivant");
            }},
        {QStringLiteral("FrmParamEcran6"), [](QWidget* w) { ClickButton(w, "BtnTerminer"); }},
        // The books of a liable company ask the VAT basis and regime the wizard left open.
        {QStringLiteral("FrmParamComp1"),
            [](QWidget* w) {
                ClickButton(w, "RGApplicTVA0");
                ClickButton(w, "RGRegimeTVA2");
                ClickButton(w, "BtnSuivant");
            }},
    };
    return fenetres;
}

class TPilote : public QObject {
public:
    TPilote()
    {
        QTimer::singleShot(100, this, [this] { regarder(); });
    }

private:
    // The next look is set before this one acts: an action whose window opens another runs that
    // window's loop from inside it, where a timer already running would never fire again.
    void regarder()
    {
        QWidget* modale = QApplication::activeModalWidget();
        if (modale == nullptr)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("FrmPrincipale") && w->isVisible()) {
                    Dire(QStringLiteral("fenêtre prête : FrmPrincipale : ") + w->windowTitle());
                    return;
                }
        QTimer::singleShot(100, this, [this] { regarder(); });
        if (modale != nullptr && modale != vue_)
            servir(modale);
    }
    void servir(QWidget* Modale)
    {
        vue_ = Modale;
        const QString nom = Modale->objectName();
        const auto etape = Assistant().find(nom);
        if (etape != Assistant().end()) {
            Dire(QStringLiteral("fenêtre : ") + nom);
            etape->second(Modale);
            return;
        }
        RepondreBoite(Modale);
    }

    QPointer<QWidget> vue_;
};

} // namespace

class TPiloteDemarrage : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "pilote_demarrage.json")

public:
    QObject* create(const QString& Cle, const QString&) override
    {
        if (Cle.compare(QLatin1String("pilotedemarrage"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new TPilote;
    }
};

#include "PiloteDemarrage.moc"
