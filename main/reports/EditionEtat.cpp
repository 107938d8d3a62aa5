/*
 * Builds the common frame of a landscape statement and leaves the middle to a derived layout. The
 * constructor lays down the page header and the title band; the derived constructor then sets
 * Rapport.DataSet, adds its own bands with the helpers here and calls Terminer last. Texts that
 * depend on the current row are filled by BeforePrint handlers while the report runs. The counter
 * premiere_ links the title band to Terminer, which zeroes it when a print starts.
 */
#include "EditionEtat.h"

#include "DataSet.h"
#include "EditionListe.h"
#include "EnteteRapport.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "UClassesParam.h"

// A short amount such as 12.50 has no digits ahead of the space between the digit groups, so the
// text is trimmed to keep it flush with the edge of its column.
QString MontantEtat(double Montant)
{
    return FormatFloat(QStringLiteral("### ##0.00 €;-### ##0.00 €;'"), Montant).trimmed();
}

QString MontantLigneEtat(double Montant)
{
    return FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;''"), Montant).trimmed();
}

// Both bounds are inclusive, and either one outside gives true. With a current year running from
// January to December, a period in March of the year before gives true although it touches a
// single year.
bool PeriodeSurDeuxExercices(const QDate& Debut, const QDate& Fin)
{
    return !(Debut >= DebutExerciceCourant && Fin <= FinExerciceCourant);
}

TEditionEtat::TEditionEtat(const QString& Titre, const QDate& DateDebut, const QDate& DateFin)
    : DateDebut(DateDebut)
    , DateFin(DateFin)
{
    Rapport.ReportTitle = Titre;
    Rapport.Orientation = QPageLayout::Landscape;
    Rapport.Font = QFont(QStringLiteral("Arial"), 8);

    TQRBand& page = Rapport.AjouterBande(rbPageHeader, QStringLiteral("QrBandEntreprise"));
    page.Height = 20;
    Texte(page, QStringLiteral("LblEntreprise"), 0, 2, 600,
        QStringLiteral("Entreprise : ") + (Entreprise != nullptr ? Entreprise->WEntRaisoc() : QString()), true);

    TQRBand& titre = Rapport.AjouterBande(rbColumnHeader, QStringLiteral("QrBandTitre"));
    titre.Height = 64;
    TQRLabel& grand = Texte(titre, QStringLiteral("LblTitre"), 0, 2, LargeurEtat, Titre, true, taCenter);
    grand.SetFontSize(14);
    grand.Height = 24;
    Texte(titre, QStringLiteral("LblPeriode"), 380, 30, 290,
        QStringLiteral("Période du ") + JourRapport(DateDebut) + QStringLiteral(" au ") + JourRapport(DateFin), true, taCenter);
    TQRLabel& avertissement = Texte(titre, QStringLiteral("LblAvertissement"), 0, 46, LargeurEtat,
        QStringLiteral("CHOISISSEZ UNE PLAGE DE DATES QUI N'EST PAS A CHEVAL SUR 2 EXERCICES"), true, taCenter);
    avertissement.FontColor = Qt::red;
    // The label is laid out first and taken off by name when the period fits, so the reference
    // avertissement must not be used after this.
    if (!PeriodeSurDeuxExercices(DateDebut, DateFin))
        Rapport.Supprimer(QStringLiteral("LblAvertissement"));
    PremierePageSeulement(titre, premiere_);
}

TEditionEtat::~TEditionEtat() = default;

TQRLabel& EtiquetteBande(TQRBand& Bande, const QString& Nom, int Left, int Top, int Width, const QString& Legende, bool Gras, TAlignment Alignement)
{
    TQRLabel& l = Bande.Ajouter<TQRLabel>(Nom);
    l.SetBounds(Left, Top, Width, 14);
    l.Alignment = Alignement;
    if (Gras) {
        QFont police = l.Font();
        police.setBold(true);
        l.SetFont(police);
    }
    l.SetCaption(Legende);
    return l;
}

TQRDBText& TEditionEtat::Donnee(TQRBand& Bande, const QString& Champ, int Left, int Width, TAlignment Alignement)
{
    TQRDBText& t = Bande.Ajouter<TQRDBText>(QStringLiteral("Db") + Champ);
    t.SetBounds(Left, 1, Width, 13);
    t.DataSet = Rapport.DataSet;
    t.DataField = Champ;
    t.Alignment = Alignement;
    return t;
}

TQRDBText& TEditionEtat::Montant(TQRBand& Bande, const QString& Champ, int Left, int Width)
{
    TQRDBText& t = Donnee(Bande, Champ, Left, Width, taRightJustify);
    t.Format = [](const TField& Champ) { return MontantLigneEtat(Champ.AsFloat()); };
    return t;
}

// Sommes is kept by reference for the handler below, so the map must outlive the printing; its
// figures are looked up as each footer prints. Rapport.DataSet is dereferenced and must be set
// already.
TQRBand& TEditionEtat::PiedClasse(const QHash<int, TSommes>& Sommes, const TPlacesPied& Places)
{
    TQRBand& pied = Rapport.AjouterBande(rbGroupFooter, QStringLiteral("QrPiedClasse"));
    pied.Height = 22;
    pied.Frame.DrawTop = true;
    TQRLabel& total = Texte(pied, QStringLiteral("LblTotalClasse"), 0, 4, 400, QString(), true);
    TQRLabel& debit = Texte(pied, QStringLiteral("LblDebitClasse"), Places.Debit, 4, Places.Width, QString(), !Places.Italique, taRightJustify);
    TQRLabel& credit = Texte(pied, QStringLiteral("LblCreditClasse"), Places.Credit, 4, Places.Width, QString(), !Places.Italique, taRightJustify);
    TQRLabel& solde = Texte(pied, QStringLiteral("LblSoldeClasse"), Places.Solde, 4, Places.Width, QString(), !Places.Italique, taRightJustify);
    if (Places.Italique)
        for (TQRLabel* l : {&debit, &credit, &solde}) {
            QFont italique = l->Font();
            italique.setItalic(true);
            l->SetFont(italique);
        }
    TDataSet& lignes = *Rapport.DataSet;
    pied.BeforePrint = [&Sommes, &lignes, &total, &debit, &credit, &solde](TQRBand&) {
        const int classe = lignes.FieldByName(QStringLiteral("CLASSE")).AsInteger();
        const TSommes s = Sommes.value(classe);
        total.SetCaption(QStringLiteral("TOTAL CLASSE : ") + QString::number(classe));
        debit.SetCaption(MontantEtat(s.Debit));
        credit.SetCaption(MontantEtat(s.Credit));
        // Debit less credit: 1500 and 400 give 1100, while 400 and 1500 give -1100.
        solde.SetCaption(MontantEtat(s.Debit - s.Credit));
    };
    return pied;
}

void TEditionEtat::Terminer()
{
    TQRBand& pied = Rapport.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied"));
    // ConstruirePiedListe has to run first: the labels LblPage, LblNbPages and LblVersion are then
    // reworked or removed by name.
    ConstruirePiedListe(pied, QStringLiteral("Edité le "));
    Rapport.Composant<TQRLabel>(QStringLiteral("LblPage"))->SetCaption(QStringLiteral("N° page"));
    Rapport.Supprimer(QStringLiteral("LblNbPages"));
    Rapport.TotalPages = false;
    TQRLabel* version = Rapport.Composant<TQRLabel>(QStringLiteral("LblVersion"));
    QFont italique = version->Font();
    italique.setItalic(true);
    version->SetFont(italique);
    // A handler already set on the report is kept and run last, so it finds the footer filled and
    // can still change it.
    const auto avant = Rapport.BeforePrint;
    Rapport.BeforePrint = [this, avant](TQuickRep& R) {
        // The same report can be printed more than once, so the first-page count starts again with
        // each run.
        premiere_ = 0;
        RemplirPiedListe(R);
        R.Composant<TQRLabel>(QStringLiteral("LblVersion"))->SetCaption(QStringLiteral("Ombrix Zozuv-Oridurud TVA version 2024-Update-3.08"));
        if (avant)
            avant(R);
    };
}
