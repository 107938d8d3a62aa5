// The logo and colours page of the settings window. The logo file is written at once; the
// colours are saved with the rest of the settings.
#include "FParametrage.h"

#include "AppSettings.h"
#include "Controles.h"
#include "EditionLigne.h"
#include "FieldBinder.h"
#include "LogosEntreprise.h"
#include "MParametrage.h"
#include "Messages.h"
#include "RemplacementLogo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// One row for each kind of document. Groupe and Selecteur are object names, given in
// ConstruireLogo and searched for in InitLogo. Colonne is the field of QrParamGene that keeps the
// choice. Perso is the value stored there for a personal colour, and also the ID of its row in
// QrCouleurFact.
struct TGenreCouleur {
    const char* Groupe;
    const char* Selecteur;
    const char* Titre;
    const char* Colonne;
    int Perso;
};

// The ids of the plain colours mean the same for all kinds, but each kind has its own Perso
// number. Changing the personal colour of one kind therefore leaves the others alone. These
// numbers are stored, so they must stay unique and stable.
const TGenreCouleur Genres[] = {
    {"RGCouleurFA", "AdvSelColorFA", "Couleur Facture *", "ID_COULEUR_FACT", 5},
    {"RgCouleurDV", "AdvSelColorDV", "Couleur Rarod *", "ID_COULEUR_DEV", 6},
    {"RgCouleurAC", "AdvSelColorAC", "Couleur acompte *", "ID_COULEUR_ACP", 7},
    {"RgCouleurAA", "AdvSelColorAA", "Couleur avoirs sur d'acomptes *", "ID_COULEUR_AAC", 8},
    {"RgCouleurAV", "AdvSelColorAV", "Couleur avoirs sur factures *", "ID_COULEUR_AAV", 9},
    {"RGCouleurBC", "AdvSelColorBC", "Couleur Bon de commande", "ID_COULEUR_BDC", 10},
    {"RGCouleurBCFour", "AdvSelColorCF", "Couleur Bon de commande fournisseur", "ID_COULEUR_BDC_FOU", 11},
};
// Button id of the last choice, "Perso.", in each group. It is not the stored value: for
// ID_COULEUR_DEV, button 5 is saved as 6.
constexpr int Perso = 5;

// COULEUR_FACT keeps a colour as "$00BBGGRR".
QString TexteCouleur(TColor Couleur)
{
    // Eight hexadecimal digits padded with zeros. Red 255, green 128, blue 0 is held as 0x80FF and
    // gives "$000080FF".
    return QStringLiteral("$%1").arg(uint(Couleur), 8, 16, QLatin1Char('0')).toUpper();
}

// Reads both the "$" form and a plain decimal number: "$000080FF" and "33023" give the same
// colour. Empty or unreadable text gives no value, which callers must keep apart from black, a
// valid 0.
std::optional<TColor> CouleurDuTexte(const QString& Texte)
{
    bool ok = false;
    const uint valeur = Texte.startsWith(QLatin1Char('$')) ? Texte.mid(1).toUInt(&ok, 16) : Texte.toUInt(&ok);
    return ok ? std::optional<TColor>(TColor(valeur)) : std::nullopt;
}

// Red is in the lowest byte, so 0x80FF becomes rgb(255, 128, 0). With no colour the style sheet is
// emptied and the button takes back its normal look.
void MontrerCouleur(QWidget* Selecteur, std::optional<TColor> Couleur)
{
    Selecteur->setStyleSheet(Couleur
            ? QStringLiteral("background-color: rgb(%1, %2, %3);").arg(*Couleur & 0xFF).arg((*Couleur >> 8) & 0xFF).arg((*Couleur >> 16) & 0xFF)
            : QString());
}

} // namespace

// Creates the widgets and their handlers only; InitLogo gives them their state and finds them by
// object name, so a name changed here must be changed there.
void TFrmParametrage::ConstruireLogo(QWidget* Page)
{
    auto* colonne = new QVBoxLayout(Page);
    auto* image = Libelle("AdvPicture", QString(), Page);
    // This size is also the box into which InitLogo scales the picture.
    image->setFixedSize(300, 150);
    image->setAlignment(Qt::AlignCenter);
    colonne->addWidget(image);
    auto* boutons = new QHBoxLayout;
    QPushButton* charger = Bouton("BtnCharger", QStringLiteral("Charger Logo"), Page);
    QPushButton* supprimer = Bouton("BtnSupprimerLogo", QStringLiteral("Supprimer"), Page);
    boutons->addWidget(charger);
    boutons->addWidget(supprimer);
    boutons->addStretch();
    colonne->addLayout(boutons);
    QCheckBox* forcer = Case("CbxForcerTailleLogo", QStringLiteral("Définir la taille de votre logo"), Page);
    logo_->Bind(forcer, QStringLiteral("FORCER_TAILLE"));
    colonne->addWidget(forcer);
    auto* taille = new QFormLayout;
    for (const auto& [nom, libelle, col] :
        {std::tuple{"EdLogoWidth", "Longueur (max)", "LOGO_WIDTH"}, std::tuple{"EdLogoHeight", "Hauteur (max)", "LOGO_HEIGHT"}}) {
        QLineEdit* e = Saisie(nom, Page);
        e->setValidator(new QIntValidator(1, 9999, e));
        logo_->Bind(e, QLatin1String(col));
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(e);
        ligne->addWidget(new QLabel(QStringLiteral("px"), Page));
        taille->addRow(QString::fromUtf8(libelle), ligne);
    }
    colonne->addLayout(taille);
    QPushButton* appliquer = Bouton("BtnAppliquer", QStringLiteral("Appliquer format"), Page);
    colonne->addWidget(appliquer);
    auto* note
        = new QLabel(QStringLiteral("En modifiant la taille de votre logo, faites des essais à l'impression des factures pour ne pas masquer des "
                                    "mentions obligatoires"),
            Page);
    note->setWordWrap(true);
    colonne->addWidget(note);

    // One choice a row: the page fits beside the page list on a small screen.
    for (int i = 0; i < int(std::size(Genres)); ++i) {
        const TGenreCouleur& g = Genres[i];
        QButtonGroup* choix = GroupeChoix(g.Groupe,
            {QStringLiteral("Bleu"), QStringLiteral("Rose"), QStringLiteral("Orange"), QStringLiteral("Vert"), QStringLiteral("Gris"),
                QStringLiteral("Perso.")},
            Page);
        auto* boite = new QGroupBox(QString::fromUtf8(g.Titre), Page);
        auto* ligne = new QHBoxLayout(boite);
        for (QAbstractButton* b : choix->buttons())
            ligne->addWidget(b);
        QPushButton* selecteur = Bouton(g.Selecteur, QString(), boite);
        selecteur->setMinimumSize(40, 24);
        ligne->addWidget(selecteur);
        colonne->addWidget(boite);
        // Handles a choice made by the user; InitLogo checks buttons without raising idClicked, so
        // loading does not put the row in edit. The index i is captured by value because the loop
        // variable is gone when the handler runs.
        connect(choix, &QButtonGroup::idClicked, this, [this, i, selecteur](int id) {
            EditerLigne(md_->QrParamGene);
            const bool perso = id == Perso;
            selecteur->setEnabled(perso);
            // A plain colour drops the personal one from couleurs_ and clears the button. The row
            // in QrCouleurFact is not touched.
            if (!perso) {
                couleurs_.erase(QLatin1String(Genres[i].Selecteur));
                MontrerCouleur(selecteur, std::nullopt);
            }
            // For the second kind, "Orange" stores its button id 2, while "Perso." stores 6 and
            // not 5.
            md_->QrParamGene.FieldByName(QLatin1String(Genres[i].Colonne)).SetAsInteger(perso ? Genres[i].Perso : id);
        });
        connect(selecteur, &QPushButton::clicked, this, [this, i] { ChoisirCouleur(i); });
    }
    colonne->addStretch();

    connect(charger, &QPushButton::clicked, this, &TFrmParametrage::ChargerLogo);
    connect(appliquer, &QPushButton::clicked, this, &TFrmParametrage::AppliquerFormat);
    connect(supprimer, &QPushButton::clicked, this, [image] {
        if (!MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression du logo ?")))
            return;
        // The file goes at once, with no wait for the save, hence the question before it. The
        // label is only hidden, and InitLogo shows it again when a file exists.
        QFile::remove(FichierLogoEntreprise());
        image->hide();
    });
    connect(forcer, &QCheckBox::clicked, this, [this](bool coche) {
        EditerLigne(md_->TblEntreprise);
        for (const char* n : {"EdLogoWidth", "EdLogoHeight", "BtnAppliquer"})
            Activer(QLatin1String(n), coche);
        // Ticking the box only opens the size fields; the logo is not rebuilt until Appliquer
        // format is clicked. Unticking goes on to restore the default limits.
        if (coche)
            return;
        TSQuery& l = md_->QrParamTailleLogo;
        EditerLigne(l);
        // The same 150 and 300 that InstallerLogo uses when the box is not ticked, so the stored
        // limits agree with the logo installed just below.
        l.FieldByName(QStringLiteral("LOGO_WIDTH")).SetAsInteger(150);
        l.FieldByName(QStringLiteral("LOGO_HEIGHT")).SetAsInteger(300);
        const QString source = l.FieldByName(QStringLiteral("CHEMIN_LOGO_ORIGINE")).AsString();
        // Nothing to reinstall before a first load.
        if (!source.isEmpty() && SourceLogoDisponible(source))
            InstallerLogo(source);
    });
}

// Brings the page in line with the data and the logo file. InstallerLogo calls it again after each
// installation, so it must be able to run many times and not rely on a fresh page.
void TFrmParametrage::InitLogo()
{
    TSQuery& l = md_->QrParamTailleLogo;
    const bool forcer = l.Active() && l.FieldByName(QStringLiteral("FORCER_TAILLE")).AsString() == QLatin1String("T");
    for (const char* n : {"EdLogoWidth", "EdLogoHeight", "BtnAppliquer"})
        Activer(QLatin1String(n), forcer);
    auto* image = findChild<QLabel*>(QStringLiteral("AdvPicture"));
    image->setVisible(QFile::exists(FichierLogoEntreprise()));
    if (QFile::exists(FichierLogoEntreprise()))
        image->setPixmap(QPixmap(FichierLogoEntreprise()).scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    TSQuery& g = md_->QrParamGene;
    // The picture and the size fields are set by now; only the colours need QrParamGene.
    if (!g.Active())
        return;
    for (const TGenreCouleur& genre : Genres) {
        const int id = g.FieldByName(QLatin1String(genre.Colonne)).AsInteger();
        auto* selecteur = findChild<QPushButton*>(QLatin1String(genre.Selecteur));
        auto* choix = findChild<QButtonGroup*>(QLatin1String(genre.Groupe));
        const bool perso = id == genre.Perso;
        selecteur->setEnabled(perso);
        // A stored 6 for the second kind maps to button 5, and a plain id maps to itself. An id
        // without a button gives null, and the group keeps the state it had.
        if (QAbstractButton* b = choix->button(perso ? Perso : id))
            b->setChecked(true);
        std::optional<TColor> couleur;
        // Locate moves QrCouleurFact to the row of this kind, and COULEUR is read from there. A
        // closed dataset, a missing row or unreadable text all leave couleur empty.
        if (perso && md_->QrCouleurFact.Active() && md_->QrCouleurFact.Locate(QStringLiteral("ID"), genre.Perso))
            couleur = CouleurDuTexte(md_->QrCouleurFact.FieldByName(QStringLiteral("COULEUR")).AsString());
        // couleurs_ must hold an entry only for a kind with a readable personal colour, so an old
        // entry is erased instead of being left behind.
        if (couleur)
            couleurs_[QLatin1String(genre.Selecteur)] = *couleur;
        else
            couleurs_.erase(QLatin1String(genre.Selecteur));
        MontrerCouleur(selecteur, couleur);
    }
}

// Keeps the path of the chosen picture, so that AppliquerFormat can later start again from the
// source instead of scaling the installed copy. An empty path means no choice, and nothing
// changes.
void TFrmParametrage::ChargerLogo()
{
    const QString source = ChoisirImageLogo(this);
    if (source.isEmpty())
        return;
    TSQuery& l = md_->QrParamTailleLogo;
    EditerLigne(l);
    l.FieldByName(QStringLiteral("CHEMIN_LOGO_ORIGINE")).SetAsString(source);
    InstallerLogo(source);
}

// Common end of loading, applying a size and going back to the default. The check box decides the
// limits: unticked gives 150 and 300, ticked gives the two fields, which must already hold what
// the user typed. The closing InitLogo shows the new file.
void TFrmParametrage::InstallerLogo(const QString& Source)
{
    const TSQuery& l = md_->QrParamTailleLogo;
    const bool forcer = Coche(QStringLiteral("CbxForcerTailleLogo"));
    RemplacerLogo(Source, FichierLogoEntreprise(), forcer ? l.FieldByName(QStringLiteral("LOGO_WIDTH")).AsInteger() : 150,
        forcer ? l.FieldByName(QStringLiteral("LOGO_HEIGHT")).AsInteger() : 300);
    InitLogo();
}

void TFrmParametrage::AppliquerFormat()
{
    // Moves the typed sizes into the record before InstallerLogo reads them from there. Without
    // this step the logo would be built with the former limits. A refusal stops everything.
    if (!logo_->UpdateRecord())
        return;
    EditerLigne(md_->TblEntreprise);
    const QString source = md_->QrParamTailleLogo.FieldByName(QStringLiteral("CHEMIN_LOGO_ORIGINE")).AsString();
    if (!SourceLogoDisponible(source))
        return;
    InstallerLogo(source);
}

// Genre is an index into Genres, not a stored id. The button is enabled only for a personal
// colour, so the column in QrParamGene already holds the right id and only the colour itself is
// written here.
void TFrmParametrage::ChoisirCouleur(int Genre)
{
    const TGenreCouleur& g = Genres[Genre];
    const QString nom = QLatin1String(g.Selecteur);
    const TColor actuelle = CouleurChoisie(nom);
    // 0x1FFFFFFF stands for no colour chosen yet, and the dialog then opens on white. Other values
    // are split with red in the low byte.
    const QColor depart = actuelle == 0x1FFFFFFF ? QColor(Qt::white) : QColor(actuelle & 0xFF, (actuelle >> 8) & 0xFF, (actuelle >> 16) & 0xFF);
    const QColor choisie = QColorDialog::getColor(depart, this, QString(), QColorDialog::DontUseNativeDialog);
    // Cancelling the dialog returns an invalid colour, and both the map and the table stay as they
    // were.
    if (!choisie.isValid())
        return;
    const TColor couleur = TColor(choisie.blue() << 16 | choisie.green() << 8 | choisie.red());
    couleurs_[nom] = couleur;
    MontrerCouleur(findChild<QWidget*>(nom), couleur);
    TSQuery& c = md_->QrCouleurFact;
    // Each kind has at most one row made here: it is changed when found, and otherwise added with
    // its ID, without which InitLogo could not find it again.
    if (c.Locate(QStringLiteral("ID"), g.Perso)) {
        c.Edit();
    } else {
        c.Append();
        c.FieldByName(QStringLiteral("ID")).SetAsInteger(g.Perso);
    }
    c.FieldByName(QStringLiteral("COULEUR")).SetAsString(TexteCouleur(couleur));
    c.Post();
    EditerLigne(md_->TblEntreprise);
}
