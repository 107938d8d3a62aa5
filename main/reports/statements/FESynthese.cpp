/*
 * Builds the common frame of the printed statements and sends them to the printer or the preview.
 * A derived constructor runs after the base one has made the page title and the column header; it
 * adds its own bands, then calls Terminer. Captions known only at print time are filled by
 * BeforePrint, and amounts by each field's OnPrint. For a PDF, the registered builders make the
 * layout afresh on the module carried by the edition values.
 */
#include "FESynthese.h"

#include "EditionListe.h"
#include "EditionsAutres.h"
#include "EnteteRapport.h"
#include "FEBilan.h"
#include "FECptResultat.h"
#include "FESIG.h"
#include "FEditionOther.h"
#include "Globales.h"
#include "ImpressionEtat.h"
#include "MBilan.h"
#include "MCptResultat.h"
#include "MSIG.h"
#include "UClassesParam.h"

TFrmESynthese::TFrmESynthese(
    TMdEtatAnnuel& Module, const QString& Titre, const QString& TitrePage, QPageLayout::Orientation Orientation, const QDate& Debut, const QDate& Fin)
    : DateDebut(Debut)
    , DateFin(Fin)
    , module_(Module)
{
    Rapport.ReportTitle = Titre;
    Rapport.Orientation = Orientation;
    Rapport.Font = QFont(QStringLiteral("Arial"), 8);
    // The report only points at the module's dataset, so the module must outlive this object.
    Rapport.DataSet = &Module.CdsEdition;
    TQRBand& page = Rapport.AjouterBande(rbPageHeader, QStringLiteral("QrBandTitre"));
    page.Height = 28;
    // Largeur reads the report's orientation, which therefore has to be set before this line for
    // the title to be centred on the right width.
    TQRLabel& titre = Texte(page, QStringLiteral("LblTitre"), 0, 4, Largeur(), TitrePage, true, taCenter);
    titre.SetFontSize(12);
    titre.Height = 20;
    colonnes_ = &Rapport.AjouterBande(rbColumnHeader, QStringLiteral("QrBandColonnes"));
    // Left empty here; BeforePrint writes the company name.
    Texte(*colonnes_, QStringLiteral("LblEntreprise"), 0, 2, 500, QString());
    Texte(*colonnes_, QStringLiteral("LblPeriode"), 0, 18, 170, QStringLiteral("Période sélectionnée du :"));
    Texte(*colonnes_, QStringLiteral("LblDateDu"), 170, 18, 80, JourRapport(Debut));
    Texte(*colonnes_, QStringLiteral("LblAu"), 250, 18, 25, QStringLiteral("au"));
    Texte(*colonnes_, QStringLiteral("LblDateAu"), 275, 18, 80, JourRapport(Fin));
}

TFrmESynthese::~TFrmESynthese() = default;

int TFrmESynthese::Largeur() const
{
    // Usable width in the report's units; the column positions of the derived pages are chosen to
    // stay within it.
    return Rapport.Orientation == QPageLayout::Landscape ? 1048 : 718;
}

TQRDBText& TFrmESynthese::Montant(
    TQRBand& Bande, const QString& Champ, int Left, int Top, int Width, bool Gras, const std::function<QString(double)>& Format)
{
    TQRDBText& t = Bande.Ajouter<TQRDBText>(QStringLiteral("Db") + Champ);
    t.SetBounds(Left, Top, Width, 13);
    t.DataSet = Rapport.DataSet;
    t.DataField = Champ;
    t.Alignment = taRightJustify;
    if (Gras) {
        QFont police = t.Font();
        police.setBold(true);
        t.SetFont(police);
    }
    TDataSet* donnees = Rapport.DataSet;
    // Runs while printing, long after this method has returned, hence the copies of the field name
    // and the format. It replaces the field's own text with the formatted value.
    t.OnPrint = [donnees, Champ, Format](TQRDBText&, QString& Valeur) { Valeur = Format(donnees->FieldByName(Champ).AsFloat()); };
    return t;
}

void TFrmESynthese::Terminer(const QString& Version, const QString& Page)
{
    TQRBand& pied = Rapport.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied"));
    ConstruirePiedListe(pied, QStringLiteral("Edité le "));
    Rapport.Supprimer(QStringLiteral("LblNbPages"));
    // With no fixed text, the label reads "N° page" and the page number component stays beside it.
    // With one, such as "Page 1/1", that component is removed so the number is not printed twice.
    if (Page.isEmpty())
        Rapport.Composant<TQRLabel>(QStringLiteral("LblPage"))->SetCaption(QStringLiteral("N° page"));
    else {
        Rapport.Supprimer(QStringLiteral("QrSysPage"));
        Rapport.Composant<TQRLabel>(QStringLiteral("LblPage"))->SetCaption(Page);
    }
    TQRLabel* version = Rapport.Composant<TQRLabel>(QStringLiteral("LblVersion"));
    QFont italique = version->Font();
    italique.setItalic(true);
    version->SetFont(italique);
    // Version is copied because the constructor's argument is gone by then. The closure works on
    // the report it receives and needs nothing from this object. The version is written after the
    // standard footer is filled, so it has the last word; with no company loaded, only "Entreprise
    // " is printed.
    Rapport.BeforePrint = [Version](TQuickRep& R) {
        RemplirPiedListe(R);
        R.Composant<TQRLabel>(QStringLiteral("LblVersion"))->SetCaption(Version);
        R.Composant<TQRLabel>(QStringLiteral("LblEntreprise"))
            ->SetCaption(QStringLiteral("Entreprise ") + (Entreprise != nullptr ? Entreprise->WEntRaisoc() : QString()));
    };
}

void TFrmESynthese::Imprimer(const QString& Code)
{
    ImprimerEtat(Rapport, [this, &Code] {
        TValeursEdition v = ValeursPeriode(Code, QString(), DateDebut, DateFin);
        // Lets the PDF builders registered below find the module whose record is already filled.
        v.Module = &module_;
        ApercuEditionValeurs(Rapport, v);
    });
}

// Registers one builder for each code. The codes must match those passed by the Imprimer of each
// class. Each builder's layout is a local object, so the export has to be done before the function
// returns.
void DefinirEditionsEtatsAnnuelsPDF()
{
    DefinirConstructionPDF(QStringLiteral("CR"), [](const TValeursEdition& v, bool, const std::function<void(TQuickRep&)>& Exporter) {
        TFrmECptResultat edition(ModuleEdition<TMdCptResultat>(v), v.DateDebut, v.DateFin);
        Exporter(edition.Rapport);
    });
    DefinirConstructionPDF(QStringLiteral("BI"), [](const TValeursEdition& v, bool, const std::function<void(TQuickRep&)>& Exporter) {
        TFrmEBilan edition(ModuleEdition<TMdBilan>(v), v.DateDebut, v.DateFin);
        Exporter(edition.Rapport);
    });
    DefinirConstructionPDF(QStringLiteral("SIG"), [](const TValeursEdition& v, bool, const std::function<void(TQuickRep&)>& Exporter) {
        TFrmESIG edition(ModuleEdition<TMdSIG>(v), v.DateDebut, v.DateFin);
        Exporter(edition.Rapport);
    });
}
