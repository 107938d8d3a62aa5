#include "FConfigBDE.h"

#include "AdvEdit.h"
#include "BDE32.h"
#include "BoutonVerre.h"
#include "Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

struct TReglage {
    const char* Edit;
    const char* Libelle;
    const char* Cle;
    const char* Defaut;
};

const TReglage Reglages[] = {
    {"EdMaxBufSize", "Max Buffer Size", "MAXBUFSIZE", "2048"},
    {"EdMaxFileHandles", "Max File Handles", "MAXFILEHANDLES", "100"},
    {"EdMemorySize", "Memory Size", "MEMSIZE", "16"},
    {"EdSharedMemorySize", "Shared Memory Size", "SHAREDMEMSIZE", "2048"},
};

} // namespace

TFrmConfigBDE::TFrmConfigBDE(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConfigBDE"));
    setWindowTitle(QStringLiteral("Configuration BDD"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmConfigBDE = this;
    auto* colonne = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    TAdvEdit** edits[] = {&EdMaxBufSize, &EdMaxFileHandles, &EdMemorySize, &EdSharedMemorySize};
    const TBDE32 moteur;
    for (int i = 0; i < 4; ++i) {
        auto* e = new TAdvEdit(this);
        e->setObjectName(QLatin1String(Reglages[i].Edit));
        e->SetTypeSaisie(fsNumerique);
        e->SetEditType(etNumeric);
        e->MaxValue = 9999;
        e->setMaxLength(4);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
        e->setText(moteur.ReadValue(QLatin1String(Reglages[i].Cle), QLatin1String(Reglages[i].Defaut)));
        f->addRow(QLatin1String(Reglages[i].Libelle) + QStringLiteral(" *"), e);
        *edits[i] = e;
    }
    colonne->addLayout(f);
    colonne->addWidget(new QLabel(QStringLiteral("* Champs obligatoires"), this));
    auto* boutons = new QHBoxLayout;
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler les modifications"), GrisRepos, GrisSurvol,
        QStringLiteral("Annuler votre saisie"));
    BtnAppliquer = BoutonVerre(this, QStringLiteral("BtnAppliquer"), QStringLiteral("Appliquer les modifications"), RougeRepos, RougeSurvol,
        QStringLiteral("Enregistrer votre saisie"));
    for (QPushButton* b : {BtnFermer, BtnAnnuler, BtnAppliquer})
        boutons->addWidget(b);
    colonne->addLayout(boutons);
    setFixedSize(sizeHint());
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::close);
    connect(BtnAppliquer, &QPushButton::clicked, this, &TFrmConfigBDE::Appliquer);
}

TFrmConfigBDE::~TFrmConfigBDE()
{
    if (FrmConfigBDE == this)
        FrmConfigBDE = nullptr;
}

void TFrmConfigBDE::Appliquer()
{
    const TAdvEdit* edits[] = {EdMaxBufSize, EdMaxFileHandles, EdMemorySize, EdSharedMemorySize};
    for (int i = 0; i < 4; ++i)
        if (edits[i]->text().trimmed().isEmpty()) {
            MessageDlgErreur(QStringLiteral("Le champ \"<B>%1</B>\" est obligatoire").arg(QLatin1String(Reglages[i].Libelle)));
            const_cast<TAdvEdit*>(edits[i])->setFocus(Qt::OtherFocusReason);
            return;
        }
    if (!MessageDlgInfoAsk(QStringLiteral("Attention les modifications apportées dans la configuration du moteur de base de données peut engendrer "
                                          "des dysfonctionnements"),
            QStringLiteral("Confirmez-vous votre saisie ?")))
        return;
    bool ecrit = true;
    try {
        TBDE32 moteur;
        for (int i = 0; i < 4 && ecrit; ++i) {
            const QString cle = QLatin1String(Reglages[i].Cle);
            moteur.WriteValue(cle, edits[i]->text());
            // A key the store does not take is a failure too, not a silent success.
            ecrit = moteur.ReadValue(cle, QString()) == edits[i]->text();
        }
    } catch (const std::exception&) {
        ecrit = false;
    }
    if (!ecrit) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors de la sauvegarde de la configuration"));
        return;
    }
    MessageDlgInfo(QStringLiteral("La configuration a été mise à jour, elle sera prise en compte au pochain démarrage de l'application"));
    close();
}
