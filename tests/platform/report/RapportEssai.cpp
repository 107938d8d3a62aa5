/*
 * Builds a small invoice-like report in code and measures the room its pages leave for bands. The
 * constructor creates the bands inside Rapport, then places their labels and fields, which are
 * bound to the caller's data set. Preparer runs a pass and stores its page count, which the
 * before-print handler writes into the footer of the following pass. HautPage and BasPage read the
 * report itself, so they follow changes to its margins.
 */
#include "RapportEssai.h"

#include "Geometrie.h"

namespace {

template <class T> T& Place(TQRBand& Bande, const char* Nom, int Gauche, int Haut, int Largeur, int Hauteur)
{
    T& composant = Bande.Ajouter<T>(QString::fromLatin1(Nom));
    composant.SetBounds(Gauche, Haut, Largeur, Hauteur);
    return composant;
}

TQRDBText& Champ(TQRBand& Bande, TDataSet& Lignes, const char* Nom, const char* Colonne, int Haut)
{
    TQRDBText& texte = Place<TQRDBText>(Bande, Nom, 5, Haut, 430, 17);
    texte.DataSet = &Lignes;
    texte.DataField = QString::fromLatin1(Colonne);
    return texte;
}

} // namespace

// The bands are references into Rapport, which is declared before them and so is built first.
// Detail has to come before Lien, whose band is created as its child.
TRapportEssai::TRapportEssai(TDataSet& Lignes)
    : Entete(Rapport.AjouterBande(rbPageHeader, QStringLiteral("QRBand1")))
    , Colonnes(Rapport.AjouterBande(rbColumnHeader, QStringLiteral("QrColumnHeader")))
    , EnteteGroupe(Rapport.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupe")))
    , Detail(Rapport.AjouterBande(rbDetail, QStringLiteral("QrBandDetail")))
    , Lien(Rapport.AjouterBandeEnfant(Detail, QStringLiteral("ChildBand1")))
    , PiedGroupe(Rapport.AjouterBande(rbGroupFooter, QStringLiteral("QrPiedGroupe")))
    , Resume(Rapport.AjouterBande(rbSummary, QStringLiteral("QrRecap")))
    , PiedPage(Rapport.AjouterBande(rbPageFooter, QStringLiteral("PageFooterBand")))
{
    Rapport.DataSet = &Lignes;
    Rapport.ReportTitle = QStringLiteral("FA-0042");
    // The handler holds this, so a pass may only run while this object exists. Before the first
    // Preparer the label reads "/ 0".
    Rapport.BeforePrint = [this](TQuickRep& Sender) {
        ++PassesDuRapport;
        Sender.Composant<TQRLabel>(QStringLiteral("LblPageSur"))->SetCaption(QStringLiteral("/ %1").arg(NombrePagesDocument));
    };

    Entete.Height = 100;
    TQRLabel& titre = Place<TQRLabel>(Entete, "LblFactDev", 300, 10, 0, 30);
    titre.SetFont(QFont(QStringLiteral("Tahoma"), 17, QFont::Bold));
    titre.SetAutoSize(true);
    titre.SetCaption(QStringLiteral("FACTURE"));

    Colonnes.Height = 25;
    Place<TQRLabel>(Colonnes, "LblDesignation", 5, 4, 430, 16).SetCaption(QStringLiteral("Désignation"));

    EnteteGroupe.Height = 20;
    EnteteGroupe.Expression = QStringLiteral("FAMILLE");
    Champ(EnteteGroupe, Lignes, "QrFamille", "FAMILLE", 2);

    Detail.Height = 22;
    Champ(Detail, Lignes, "ArtDesignation", "DESIGNATION", 3);

    Lien.Height = 21;
    Champ(Lien, Lignes, "EdArtLibCourt", "LIEN", 2);

    PiedGroupe.Height = 16;
    Champ(PiedGroupe, Lignes, "QrFamillePied", "FAMILLE", 0);

    Resume.Height = 150;
    Resume.AlignToBottom = true;
    Place<TQRLabel>(Resume, "LblRecap", 459, 3, 272, 18).SetCaption(QStringLiteral("Récapitulatif"));

    PiedPage.Height = 40;
    TQRLabel& page = Place<TQRLabel>(PiedPage, "LblPage", 664, 20, 0, 12);
    page.SetAutoSize(true);
    page.SetCaption(QStringLiteral("Page "));
    // The right-aligned number box ends at 695 + 13 = 708, three pixels before the total at 711.
    TQRSysData& numero = Place<TQRSysData>(PiedPage, "LblPageNumber", 695, 20, 13, 12);
    numero.Alignment = taRightJustify;
    TQRLabel& sur = Place<TQRLabel>(PiedPage, "LblPageSur", 711, 20, 0, 12);
    sur.SetAutoSize(true);
}

void TRapportEssai::Preparer()
{
    Rapport.Preparer();
    NombrePagesDocument = Rapport.NombrePages();
}

double HautPage(const TQuickRep& Rapport)
{
    return MmEnPixels(Rapport.TopMargin);
}

// On A4 with 10 mm margins this is 287 mm, about 1084.7 pixels, less the footer's 40; without a
// page footer nothing is taken off.
double BasPage(const TQuickRep& Rapport)
{
    const TQRBand* pied = Rapport.Bande(rbPageFooter);
    return MmEnPixels(Rapport.TaillePapier().height() - Rapport.BottomMargin) - (pied != nullptr ? pied->Height : 0);
}
