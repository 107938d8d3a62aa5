// Drives the real add-on from inside its process as its user does: loaded by Qt as a generic
// plugin (QT_QPA_GENERIC_PLUGINS), it opens the client picker from the main window and says every
// client it lists, leaves the password prompt, answers each message box (no to a question, OK
// otherwise) and says on its standard output every window it met, and once that the main window
// is shown with its caption; then it closes that window, or, with BRENVO_PILOTE_ATTENDRE_SIGNAL set,
// opens the client picker again over it, says so and stops answering, for the end the system asks.
#include "ModalDriver.h"
#include "PiloteProgramme.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QGenericPlugin>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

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
        if (arrete_)
            return;
        QTimer::singleShot(100, this, [this] { regarder(); });
        QWidget* modale = QApplication::activeModalWidget();
        if (modale == nullptr) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("FrmPrincipale") && w->isVisible() && !pret_) {
                    if (!choixFait_) {
                        choixFait_ = true;
                        ClickButton(w, QStringLiteral("BtnInscrireClient"));
                        return;
                    }
                    pret_ = true;
                    Dire(QStringLiteral("fenêtre prête : FrmPrincipale : ") + w->windowTitle());
                    // Left to the system's end over the client picker opened again: from then on
                    // no window is answered.
                    if (qEnvironmentVariableIsSet("BRENVO_PILOTE_ATTENDRE_SIGNAL")) {
                        ClickButton(w, QStringLiteral("BtnInscrireClient"));
                        return;
                    }
                    // Then closed as with QUITTER, its backup's box answered.
                    w->close();
                    return;
                }
            return;
        }
        if (modale != vue_)
            servir(modale);
    }
    void servir(QWidget* Modale)
    {
        vue_ = Modale;
        const QString nom = Modale->objectName();
        auto* dialogue = qobject_cast<QDialog*>(Modale);
        if (nom == QLatin1String("FrmAideClient")) {
            if (pret_) {
                Dire(QStringLiteral("fenêtre modale : FrmAideClient"));
                arrete_ = true;
                return;
            }
            const QAbstractItemModel* modele = Modale->findChild<QTableView*>(QStringLiteral("DbgListe"))->model();
            for (int r = 0; r < modele->rowCount(); ++r) {
                QStringList cellules;
                for (int c = 0; c < modele->columnCount(); ++c)
                    cellules << modele->index(r, c).data().toString();
                Dire(QStringLiteral("client listé : ") + cellules.join(QStringLiteral(" | ")));
            }
            dialogue->reject();
            return;
        }
        if (nom == QLatin1String("FrmLoginAE")) {
            Dire(QStringLiteral("fenêtre : FrmLoginAE"));
            ClickButton(Modale, QStringLiteral("BtnAnnuler"));
            return;
        }
        RepondreBoite(Modale);
    }

    QPointer<QWidget> vue_;
    bool choixFait_ = false;
    bool pret_ = false;
    bool arrete_ = false;
};

} // namespace

class TPiloteComplement : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "pilote_complement.json")

public:
    QObject* create(const QString& Cle, const QString&) override
    {
        if (Cle.compare(QLatin1String("pilotecomplement"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new TPilote;
    }
};

#include "PiloteComplement.moc"
