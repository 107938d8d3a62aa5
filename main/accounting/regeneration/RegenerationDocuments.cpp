/*
 * Exports again to PDF the settled documents of a closed year, then its purchases, receipts and
 * treasury books. The kinds of document are driven by the genres table: for a row of the kind's
 * list, its function opens the data and returns a layout, which RegenererGenre exports before
 * moving on. The layouts read the queries of a single TMdRegeneration, so documents are handled
 * strictly one at a time. The books follow, each computed over the dates of the year, and the wait
 * window is moved forward throughout.
 */
#include "RegenerationDocuments.h"

#include "CatalogueVente.h"
#include "ChoixEntite.h"
#include "EditionVente.h"
#include "DeclarationModule.h"
#include "ExportEdition.h"
#include "FAttenteCloture.h"
#include "FEAchat.h"
#include "FERecette.h"
#include "FETreso.h"
#include "Globales.h"
#include "Livres.h"
#include "MBaseFactDev.h"
#include "MRegeneration.h"
#include "MTreso.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "PassesEdition.h"
#include "UClassesPDF.h"
#include "UClassesRegles.h"
#include "UStdCom1Fiche.h"

#include <QDate>

#include <cmath>
#include <memory>
#include <optional>

using namespace donnees;

namespace {

using TGroupe = TFrmAttenteCloture::TGroupe;

// The captions' language of the run, asked once, at its first document printed under the
// company's own name.
using TLangueLot = std::optional<QString>;

// One kind of document: its group in the wait window, its code, and the layout of the current
// row of its list, its rows opened and its lines prepared.
struct TGenreDocument {
    // Type serves as the current document type and in the export, while Genre picks the queries
    // and Groupe the row of the window; the three must speak of the same kind.
    TGenreRegenere Genre;
    TGroupe Groupe;
    const char* Type;
    std::unique_ptr<TEditionVente> (*Preparer)(TMdRegeneration& Md, const TDataSet& Ligne, TLangueLot& Langue);
};

// The layouts with VAT for a document dated when the company was liable to it.
bool AvecTVA(const TDataSet& Ligne)
{
    // For a deposit, DF_DATE is the date of its invoice, since the deposits' list selects it from
    // there.
    return AssujettiAuJour(Champ(Ligne, "DF_DATE").AsDateTime().date());
}

// The closed year's PDF members, whatever PDF_MENTIONS says. A batch asks no account: the
// layout prints the one the settings give without a question.
std::unique_ptr<TEditionVente> Membre(const char* Type, const TDataSet& Ligne, bool Regroupe, TDonneesVente Donnees, TLangueLot& Langue)
{
    // The row's date chooses between the layouts with and without VAT, so one run may use both
    // when the company's liability changed during the year.
    const TMembreVente membre = MembreVente(QString::fromLatin1(Type), AvecTVA(Ligne), Regroupe, TSortieEdition::Archive);
    membre.TrierLignes();
    // Langue belongs to the whole run: the first document that needs it asks, and the later ones
    // find it filled. Donnees is a copy, so the choice written into it does not reach the caller's
    // structure.
    if (!EditionEntite(LectureVente(Donnees))) {
        if (!Langue)
            Langue = LangueEdition(true);
        Donnees.Choix.Langue = Langue;
    }
    return membre.Creer(Donnees, false);
}

std::unique_ptr<TEditionVente> Facture(TMdRegeneration& Md, const TDataSet& Ligne, TLangueLot& Langue)
{
    Md.OuvrirDocument(Champ(Ligne, "DF_NUM").AsString(), QStringLiteral("FA"));
    // Needs the document opened on the line above, and must end before the layout is made, as it
    // fills the lines and the VAT breakdown.
    Md.PreparerLignes();
    TDonneesVente d;
    d.Document = &Md.QrDocument;
    d.Options = &Md.TblFactOpt;
    d.Client = &Md.QrClient;
    // The data handed over are pointers to the queries of Md, which must outlive the layout.
    return Membre("FA", Ligne, ModeleRegroupe(TVarianteRegroupe::Saisie), d, Langue);
}

std::unique_ptr<TEditionVente> Acompte(TMdRegeneration& Md, const TDataSet& Ligne, TLangueLot& Langue)
{
    // Afterwards QrDocument holds the invoice and QrFactureAC the deposit, hence the two separate
    // pointers below. A deposit has no lines to prepare.
    Md.OuvrirAcompte(Champ(Ligne, "DF_NUM").AsString(), Champ(Ligne, "DF_FACT_ASS").AsString());
    TDonneesVente d;
    d.Document = &Md.QrDocument;
    d.Acompte = &Md.QrFactureAC;
    d.Client = &Md.QrClient;
    return Membre("AC", Ligne, false, d, Langue);
}

std::unique_ptr<TEditionVente> Avoir(TMdRegeneration& Md, const TDataSet& Ligne, TLangueLot& Langue)
{
    const QString numero = Champ(Ligne, "DF_NUM").AsString();
    Md.OuvrirDocument(numero, QStringLiteral("AV"));
    Md.PreparerLignes();
    // Refunds are looked up by the credit note's number alone; the rows feed the layout's
    // Remboursements.
    Md.OuvrirRemboursements(numero);
    TDonneesVente d;
    d.Document = &Md.QrDocument;
    d.Options = &Md.TblFactOpt;
    d.Remboursements = &Md.QrAvoirRbt_Edt;
    d.Client = &Md.QrClient;
    return Membre("AV", Ligne, false, d, Langue);
}

std::unique_ptr<TEditionVente> AvoirAcompte(TMdRegeneration& Md, const TDataSet& Ligne, TLangueLot& Langue)
{
    const QString numero = Champ(Ligne, "DF_NUM").AsString();
    // Neither lines nor options go to this layout, so PreparerLignes is not called and the working
    // set keeps what the last credit note left there.
    Md.OuvrirDocument(numero, QStringLiteral("AA"));
    Md.OuvrirRemboursements(numero);
    TDonneesVente d;
    d.Document = &Md.QrDocument;
    d.Remboursements = &Md.QrAvoirRbt_Edt;
    d.Client = &Md.QrClient;
    return Membre("AA", Ligne, false, d, Langue);
}

// The order gives the order of the run, and the index also ties a kind to its count in Regenerer.
const TGenreDocument genres[] = {{TGenreRegenere::Factures, TFrmAttenteCloture::Factures, "FA", Facture},
    {TGenreRegenere::Acomptes, TFrmAttenteCloture::Acomptes, "AC", Acompte}, {TGenreRegenere::Avoirs, TFrmAttenteCloture::AvoirsFA, "AV", Avoir},
    {TGenreRegenere::AvoirsAcomptes, TFrmAttenteCloture::AvoirsAA, "AA", AvoirAcompte}};

void RegenererGenre(TMdRegeneration& Md, const TGenreDocument& Genre, int IdExercice, int Nombre, TLangueLot& Langue, TFrmAttenteCloture& Attente)
{
    // Set before the test on the count, so the global type changes even for a kind with no
    // document; the export below reads it.
    TypeDFCourant = QString::fromLatin1(Genre.Type);
    if (Nombre == 0)
        return;
    // A first step of 1 shows that the group has started before its first document is done.
    Attente.Avancer(Genre.Groupe, 1);
    Attente.Compter(Genre.Groupe, 0, Nombre);
    Md.OuvrirListe(Genre.Genre, IdExercice);
    TSQuery& liste = Md.Liste(Genre.Genre);
    int fait = 0;
    // The list has a query of its own, so opening a document's data during the loop does not move
    // it.
    for (liste.First(); !liste.Eof(); liste.Next()) {
        {
            // The inner block destroys the layout before the next pass reopens the queries it was
            // given.
            const std::unique_ptr<TEditionVente> edition = Genre.Preparer(Md, liste, Langue);
            QString fichier;
            ExportPDFDocument(TypeDFCourant, Champ(liste, "DF_NUM").AsString(), RapportEdition(*edition), fichier);
        }
        ++fait;
        Attente.Compter(Genre.Groupe, fait, Nombre);
        // Rounded to the nearest whole: with 3 documents the bar goes to 33, 67 and 100, and the
        // last one reaches 100 whatever the count.
        Attente.Avancer(Genre.Groupe, int(std::lround(fait * 100.0 / Nombre)));
    }
    Attente.Terminer(Genre.Groupe);
}

// A book without a line of the year still prints what the year carries in.
TMontantsLivre MontantsInitiaux(bool Recettes, const TSelectionLivre& Selection)
{
    const std::vector<std::pair<const char*, QVariant>> periode
        = {{"DATE_DEB", Selection.Debut}, {"DATE_FIN", Selection.Fin}, {"ENTITE_RAISOC", ToutesEntites}};
    TMontantsLivre m;
    if (Recettes) {
        // Receipts are carried in as two parts, goods and services, added together here; purchases
        // come as one amount.
        TStoredProc& ca = ExecuterProcedure(MdBaseFactDev->SpCalculInitCA, periode);
        const auto sortie = [&ca](const char* Nom) { return ca.ParamByName(QString::fromLatin1(Nom)).AsFloat(); };
        m.InitTTC = sortie("MNT_CA_INIT_BIENS") + sortie("MNT_CA_INIT_SERV");
        m.InitTVA = sortie("MNT_CA_INIT_BIENS_TVA") + sortie("MNT_CA_INIT_SERV_TVA");
    } else {
        TStoredProc& dep = ExecuterProcedure(MdBaseFactDev->SpCalculInitCADep, periode);
        m.InitTTC = dep.ParamByName(QStringLiteral("MNT_CA_INIT_DEP")).AsFloat();
        m.InitTVA = dep.ParamByName(QStringLiteral("MNT_CA_INIT_DEP_TVA")).AsFloat();
    }
    // The procedures give the amounts with VAT and the VAT, so the amount without VAT is the
    // difference: 120 with 20 of VAT gives 100. With no line to add, the totals equal the initial
    // amounts.
    m.InitHT = m.InitTTC - m.InitTVA;
    m.TotalTTC = m.InitTTC;
    m.TotalHT = m.InitHT;
    m.TotalTVA = m.InitTVA;
    return m;
}

// Both books list every line of the year, disbursements included, and say so.
template <class TLivre>
void RegenererLivre(bool Recettes, TQuickRep TLivre::*Rapport, const QDate& Debut, const QDate& Fin, TGroupe Groupe, TFrmAttenteCloture& Attente)
{
    // Rapport picks the report inside the book's class, and Recettes must agree with TLivre,
    // because it alone decides which rows are opened and how the file is exported. The bar moves
    // by thirds, as no count is available.
    Attente.Avancer(Groupe, 33);
    TSelectionLivre selection;
    selection.Debut = Debut;
    selection.Fin = Fin;
    selection.HorsDebours = false;
    TMontantsLivre m;
    const bool lignes = Recettes ? OuvrirLivreRecettes(selection, m) : OuvrirLivreAchats(selection, m);
    // Replaces all the amounts, not just the initial ones, when the year has no line.
    if (!lignes)
        m = MontantsInitiaux(Recettes, selection);
    TLivre livre(Debut, Fin, false, selection.HorsDebours, m.InitTTC, m.InitHT, m.InitTVA, m.TotalTTC, m.TotalHT, m.TotalTVA);
    Attente.Avancer(Groupe, 66);
    ExportPDFRecettesAchats(Recettes, RapportAvecTotal(livre.*Rapport), Debut, Fin);
    Attente.Avancer(Groupe, 100);
    Attente.Terminer(Groupe);
}

void RegenererTresorerie(const QDate& Debut, const QDate& Fin, TFrmAttenteCloture& Attente)
{
    Attente.Avancer(TFrmAttenteCloture::Treso, 1);
    // A treasury module of its own, local to this call; it is declared before the book, which
    // reads its CdsTreso and is destroyed first.
    TMdTreso treso;
    const TTotauxTresorerie totaux = treso.RemplirLivre(Debut, Fin);
    Attente.Avancer(TFrmAttenteCloture::Treso, 90);
    {
        TFrmETreso livre(treso.CdsTreso, Debut, Fin, totaux.Recettes, totaux.Depenses, totaux.DernierSolde, false);
        ExportPDFLivreTresorerie(RapportAvecTotal(livre.QrTreso), Debut, Fin);
    }
    Attente.Avancer(TFrmAttenteCloture::Treso, 100);
    Attente.Terminer(TFrmAttenteCloture::Treso);
}

void Regenerer(QWidget* Proprietaire, int IdExercice, const QDate& Debut, const QDate& Fin)
{
    TMdRegeneration md;
    int nombres[std::size(genres)];
    // Counted before the window is made, so that the kinds without documents are already greyed
    // when it first appears.
    for (size_t i = 0; i < std::size(genres); ++i)
        nombres[i] = md.Nombre(genres[i].Genre, IdExercice);

    // Held by a unique_ptr, so the window also goes away when an export throws; the final message
    // is then not reached.
    const auto attente = std::make_unique<TFrmAttenteCloture>(Proprietaire);
    for (size_t i = 0; i < std::size(genres); ++i)
        if (nombres[i] == 0)
            attente->Desactiver(genres[i].Groupe);
    attente->show();
    // Documents of a closed year are written as they stand: no stamp of an earlier print.
    ImpDuplicata = ImpRelance1 = ImpRelance2 = ImpRelance3 = false;
    // Shared by the four kinds, so that the language is asked at most once for the run.
    TLangueLot langue;
    for (size_t i = 0; i < std::size(genres); ++i)
        RegenererGenre(md, genres[i], IdExercice, nombres[i], langue, *attente);
    // The books are produced even when no document was found, since their rows depend on the dates
    // and not on the counts.
    RegenererLivre<TFrmEAchat>(false, &TFrmEAchat::QrAchats, Debut, Fin, TFrmAttenteCloture::Achats, *attente);
    RegenererLivre<TFrmERecette>(true, &TFrmERecette::QrRecette, Debut, Fin, TFrmAttenteCloture::Recettes, *attente);
    RegenererTresorerie(Debut, Fin, *attente);
    MessageDlgInfo(QStringLiteral("La regénération des documents l'exercice N°") + QString::number(IdExercice)
        + QStringLiteral(" s'est effectuée correctement"));
}

} // namespace

// The documents are chosen by IdExercice and the books by Debut and Fin, with no check here that
// they agree: the caller must pass the dates of that same year.
void RegenererDocuments(QWidget* Proprietaire, int IdExercice, const QDate& Debut, const QDate& Fin)
{
    ExecuterCommande([&] { Regenerer(Proprietaire, IdExercice, Debut, Fin); });
}
