/*
 * Builds and drives the wait window from one table of captions and widget names, with a grid row
 * for each group. The constructor creates the widgets row by row, stores them in lignes_, then
 * copies the same pointers to the public members. The other methods reach a row by its TGroupe
 * value, so the table, the enumeration and lignes_ must keep one order. The work runs on the
 * window's own thread, which is why the progress methods pump events themselves.
 */
#include "FAttenteCloture.h"

#include "AttentePourcentage.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QStyle>

namespace {

// The fixed texts of one row; apart from the caption, they are object names given to the widgets.
struct TDessinGroupe {
    const char* Titre;
    const char* NomTitre;
    const char* Barre;
    const char* Compteur; // null for the books
    const char* Fait;
};

// The position in this table is the TGroupe value: the entry at index 4 must be the purchases book
// because Achats is 4. A new group needs an entry here, an enumerator at the same place and a
// larger lignes_.
const TDessinGroupe groupes[] = {{"Génération PDF des factures", "LblTitreFactures", "PBFactures", "LblFactures", "ImageFacturesOK"},
    {"Génération PDF des acomptes", "LblTitreAcomptes", "PBAcomptes", "LblAcomptes", "ImageAcomptesOK"},
    {"Génération PDF des avoirs sur factures", "LblTitreAvoirsFA", "PBAvoirsFA", "LblAV", "ImageAvoirsOK"},
    {"Génération PDF des avoirs d'acomptes", "LblTitreAvoirsAA", "PBAvoirsAA", "LblAA", "ImageAA"},
    {"Génération PDF du livre des achats", "LblTitreAchats", "PBAchats", nullptr, "ImageAchatsOK"},
    {"Génération PDF du livre des recettes", "LblTitreRecettes", "PBRecettes", nullptr, "ImageRecettesOK"},
    {"Génération PDF du livre de la trésorerie", "LblTitreTreso", "PBTreso", nullptr, "ImageTresoOK"}};

// The label belongs to Parent, which deletes it with the window.
QLabel* Etiquette(QWidget* Parent, const char* Nom, const QString& Texte = QString())
{
    auto* l = new QLabel(Texte, Parent);
    l->setObjectName(QString::fromLatin1(Nom));
    return l;
}

} // namespace

// The flags ask for a title bar without a close button, so the user is not offered a way to shut
// the window during the run.
TFrmAttenteCloture::TFrmAttenteCloture(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("FrmAttenteCloture"));
    setWindowTitle(QStringLiteral("Veuillez patienter quelques instants, cloture exercice en cours..."));
    setWindowModality(Qt::ApplicationModal);
    auto* grille = new QGridLayout(this);
    grille->setColumnMinimumWidth(1, 260);
    const QPixmap coche = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
    for (int i = 0; i < int(lignes_.size()); ++i) {
        const TDessinGroupe& g = groupes[i];
        TLigne& l = lignes_[size_t(i)];
        // The captions hold accented letters and are read as UTF-8; the object names are plain
        // ASCII, for which Latin-1 is enough.
        l.Titre = Etiquette(this, g.NomTitre, QString::fromUtf8(g.Titre));
        l.Barre = new QProgressBar(this);
        l.Barre->setObjectName(QString::fromLatin1(g.Barre));
        l.Barre->setRange(0, 100);
        l.Barre->setValue(0);
        // A book's row keeps a null counter, which Compter tests before writing.
        l.Compteur = g.Compteur != nullptr ? Etiquette(this, g.Compteur) : nullptr;
        l.Fait = Etiquette(this, g.Fait);
        l.Fait->setPixmap(coche);
        // The mark is created hidden and stays so until Terminer; a group that was disabled never
        // needs it.
        l.Fait->setVisible(false);
        grille->addWidget(l.Titre, i, 0);
        grille->addWidget(l.Barre, i, 1);
        if (l.Compteur != nullptr)
            grille->addWidget(l.Compteur, i, 2);
        grille->addWidget(l.Fait, i, 3);
    }
    // These members are second names for the widgets in lignes_, not copies: a change made through
    // either shows in both.
    PBFactures = lignes_[Factures].Barre;
    PBAcomptes = lignes_[Acomptes].Barre;
    PBAvoirsFA = lignes_[AvoirsFA].Barre;
    PBAvoirsAA = lignes_[AvoirsAA].Barre;
    PBAchats = lignes_[Achats].Barre;
    PBRecettes = lignes_[Recettes].Barre;
    PBTreso = lignes_[Treso].Barre;
    LblFactures = lignes_[Factures].Compteur;
    LblAcomptes = lignes_[Acomptes].Compteur;
    LblAV = lignes_[AvoirsFA].Compteur;
    LblAA = lignes_[AvoirsAA].Compteur;
    ImageFacturesOK = lignes_[Factures].Fait;
    ImageAcomptesOK = lignes_[Acomptes].Fait;
    ImageAvoirsOK = lignes_[AvoirsFA].Fait;
    ImageAA = lignes_[AvoirsAA].Fait;
    ImageAchatsOK = lignes_[Achats].Fait;
    ImageRecettesOK = lignes_[Recettes].Fait;
    ImageTresoOK = lignes_[Treso].Fait;
    CentrerSurEcran(this);
}

void TFrmAttenteCloture::Desactiver(TGroupe Groupe)
{
    TLigne& l = lignes_[Groupe];
    l.Titre->setEnabled(false);
    l.Barre->setVisible(false);
}

void TFrmAttenteCloture::Avancer(TGroupe Groupe, int Position)
{
    lignes_[Groupe].Barre->setValue(Position);
    // The window is modal: the events pumped here repaint it, the user's input stays out.
    QCoreApplication::processEvents();
}

// Sets the text, such as "3/12", without pumping events; the next Avancer or Terminer brings it to
// the screen. For a book the call does nothing.
void TFrmAttenteCloture::Compter(TGroupe Groupe, int Fait, int Nombre)
{
    if (QLabel* compteur = lignes_[Groupe].Compteur)
        compteur->setText(QString::number(Fait) + QLatin1Char('/') + QString::number(Nombre));
}

void TFrmAttenteCloture::Terminer(TGroupe Groupe)
{
    lignes_[Groupe].Fait->setVisible(true);
    QCoreApplication::processEvents();
}
