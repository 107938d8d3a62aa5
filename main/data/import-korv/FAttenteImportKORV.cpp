/*
 * Builds the wait window as a grid: one line for each entry of Rangees, then a last line for the
 * step being copied. The bars and marks go into two vectors filled by the same loop, so the value
 * of a TGroupeImport is also the index of its bar and its mark. The copy writes straight into the
 * labels and bars and then calls Rafraichir, because it does not go back to the event loop between
 * rows.
 */
#include "FAttenteImportKORV.h"

#include "AttentePourcentage.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

namespace {

// Mot is shown to the user and read as UTF-8 for its accents; Barre and Marque become object
// names.
struct TRangee {
    const char* Mot;
    const char* Barre;
    const char* Marque;
};

// In the order of TGroupeImport.
const TRangee Rangees[] = {
    {"Paramétrage", "PBParam", "ImageParamOK"},
    {"Articles/Prestations", "PBArticles", "ImageArticlesOK"},
    {"Clients", "PBClients", "ImageClientsOK"},
    {"Fournisseurs", "PBFournisseurs", "ImageFournisseursOK"},
    {"Rarod/BdC/Vuvovuda...", "PBFactures", "ImageFacturesOK"},
    {"DOzevezu", "PBDOzevezu", "ImageDOzevezuOK"},
    {"Comptables", "PBCompta", "ImageComptaOK"},
};

} // namespace

TFrmAttenteImportKORV::TFrmAttenteImportKORV(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmAttenteImportKORV"));
    setWindowTitle(QStringLiteral("Import des données - Veuillez patienter quelques instants"));
    setFixedSize(594, 381);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* grille = new QGridLayout(this);
    const QPixmap fait = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
    int ligne = 0;
    for (const TRangee& rangee : Rangees) {
        const QString mot = QStringLiteral("\"") + QString::fromUtf8(rangee.Mot) + QStringLiteral("\"");
        auto* libelle = new QLabel(ligne == 0 ? QStringLiteral("Import ") + mot : QStringLiteral("Import des données ") + mot, this);
        auto* barre = new QProgressBar(this);
        barre->setObjectName(QString::fromLatin1(rangee.Barre));
        barre->setRange(0, 100);
        barre->setValue(0);
        auto* marque = new QLabel(this);
        marque->setObjectName(QString::fromLatin1(rangee.Marque));
        marque->setPixmap(fait);
        // Hidden until CopierGroupe has run the last step of the group.
        marque->hide();
        grille->addWidget(libelle, ligne, 0);
        grille->addWidget(barre, ligne, 1, 1, 2);
        grille->addWidget(marque, ligne, 3);
        barres_.push_back(barre);
        marques_.push_back(marque);
        ++ligne;
    }
    // After the loop ligne is 7, the first free line under the seven groups.
    grille->addWidget(new QLabel(QStringLiteral("Import en cours : "), this), ligne, 0);
    LblImportEnCours = new QLabel(this);
    LblImportEnCours->setObjectName(QStringLiteral("LblImportEnCours"));
    LblNbEnreg = new QLabel(this);
    LblNbEnreg->setObjectName(QStringLiteral("LblNbEnreg"));
    grille->addWidget(LblImportEnCours, ligne, 1);
    grille->addWidget(LblNbEnreg, ligne, 2);
}

// The index is not checked. Clients, for instance, has the value 2 and gives the third bar,
// PBClients.
QProgressBar* TFrmAttenteImportKORV::Barre(TGroupeImport Groupe) const
{
    return barres_[static_cast<size_t>(Groupe)];
}

QLabel* TFrmAttenteImportKORV::Marque(TGroupeImport Groupe) const
{
    return marques_[static_cast<size_t>(Groupe)];
}

void TFrmAttenteImportKORV::Rafraichir()
{
    // repaint draws at once, where update would only queue a paint event that has to wait for the
    // event loop.
    repaint();
}

void TFrmAttenteImportKORV::showEvent(QShowEvent* event)
{
    CentrerSurEcran(this);
    QDialog::showEvent(event);
}
