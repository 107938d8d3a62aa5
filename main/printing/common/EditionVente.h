#pragma once
// The layout of one sales document (quote, order, invoice) for print or PDF: the report, its six
// bands, the datasets it reads, the captions, and the values the regions of the page hand to each
// other. One class serves every member of a family: a member only gives its traits.
//
// The constructor builds every region's components (Construire...), sets the captions once, and
// hooks QRFactDevBeforePrint, which fills every region again at the start of each pass: two passes
// give the same pages. A component removed by a step is gone for the member's life: every step
// reaches components through C<T>(), null once removed.

#include "Banque.h"
#include "LibellesEdition.h"
#include "QuickRep.h"
#include "UClassesParam.h"

#include <QString>

#include <optional>
#include <utility>

class TDataSet;
class TQuery;

// The members of a family, one bit each so that a design row may name several.
enum TVariante : unsigned {
    vImpressionTVA = 1, // print and preview, with VAT
    vPdfTVA = 2, // PDF, with VAT
    vImpression = 4, // print and preview, without VAT
    vPdf = 8, // PDF, without VAT
    vImpPdfTVA = 16, // PDF made from the print layout, with VAT
    vImpPdf = 32, // PDF made from the print layout, without VAT
};

// The document families the kit lays out; each has its own band names and design tables.
enum class TGenreEdition {
    Vente, // quotes, orders, invoices, their lines in the order of entry
    Regroupe, // quotes, orders, invoices, their lines grouped by goods and services
    Avoir, // credit notes ("AV")
    AvoirAcompte, // credit notes on a deposit invoice ("AA")
    Acompte, // deposit invoices ("AC"), one line on the invoice they belong to
};

// Report units (1/96 inch), in which some designs give their heights, in millimetres.
constexpr double Unites(int Pixels)
{
    return Pixels * 25.4 / 96;
}

class TEditionVente;

struct TMembreEdition {
    TVariante Variante = vImpressionTVA;
    TGenreEdition Genre = TGenreEdition::Vente;
    // The regions a family builds of its own, in place of the sales totals and payment terms, before
    // the captions are set.
    void (*ConstruireFamille)(TEditionVente& E) = nullptr;
    // Design heights of the bands that differ between members, in millimetres.
    double HauteurColonnes = 6.61;
    double HauteurDetail = 5.82;
    double HauteurRecap = 91.55;
    double HauteurPied = 35.98;
    // The grouped family's group footer, in millimetres.
    double HauteurPiedGroupe = 0;

    // Quotes, orders and invoices, in either family.
    bool Ventes() const { return Genre == TGenreEdition::Vente || Genre == TGenreEdition::Regroupe; }
    // A document of one line on a deposit: a deposit invoice or a credit note on one.
    bool SurAcompte() const { return Genre == TGenreEdition::AvoirAcompte || Genre == TGenreEdition::Acompte; }

    bool AvecTVA() const { return (Variante & (vImpressionTVA | vPdfTVA | vImpPdfTVA)) != 0; }
    // The PDF members proper; the print members and their PDF variants read the paper options.
    bool PDF() const { return (Variante & (vPdfTVA | vPdf)) != 0; }
    bool Impression() const { return !PDF(); }
    bool ImpPDF() const { return (Variante & (vImpPdfTVA | vImpPdf)) != 0; }
};

class TEditionVente {
public:
    // TypeDFCourant holds the kind; the datasets are open on the document; CdsLigFact of the base
    // data module holds its lines (index "Ligne"). None is owned. The options row is null for a
    // credit note on a deposit, the customer for a member without VAT; the refunds are a credit
    // note's, reopened at each pass. Choix holds what the print road asked: the layout asks nothing.
    TEditionVente(const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet* TblFactOpt, TQuery* QrClient, bool NoirEtBlanc,
        const TChoixEdition& Choix, TQuery* Remboursements = nullptr);
    TEditionVente(const TEditionVente&) = delete;
    TEditionVente& operator=(const TEditionVente&) = delete;
    virtual ~TEditionVente();

    const TMembreEdition Membre;
    const TChoixEdition Choix;
    TQuickRep QRFactDev;
    TQRBand* QRBand1 = nullptr; // page header
    // The band of the column titles: the grouped family's group header, which repeats them.
    TQRBand* QrColumnHeader = nullptr;
    TQRBand* FooterBand = nullptr; // the grouped family's group footer
    TQRBand* QrBandDetail = nullptr;
    TQRBand* QrRecap = nullptr; // summary
    TQRBand* PageFooterBand = nullptr;
    // The web-link band under each line, null once removed.
    TQRBand* ChildBand1() const;

    TDataSet& TblFactures;
    TDataSet* TblFactOpt;
    TQuery* QrClient;
    TQuery* Remboursements;
    bool NoirEtBlanc = false;
    TColor CouleurDocument = 0;
    TColor CouleurTexteEntete = 0;
    TLibellesEdition Libelles;
    // The document prints under one of the company's entities (captions in French).
    bool ModeEntite = false;

    // Handed from one region to the next, set again on every pass.
    int BasBlocEntreprise = 0; // bottom of the company block (letterhead), read by the header block
    int TopBlocTVA = 0; // top of the VAT block, set by the payment terms
    bool RemiseSurLignes = false; // some line has its own discount
    QString ModePaiementDocument; // the payment mode's label, set by the payment terms
    QString TextePied; // the footer text of the kind, empty when none
    int TopRaisocDessin = 0; // design top of LblRaisoc, from which the customer block places its lines

    // Payment terms and closing mentions.
    bool ImprimerBanque = false; // the bank details print
    TCoordonneesBancaires CoordonneesBancaires; // kept from one pass to the next
    std::optional<bool> CompteRetenu; // set once per layout: whether an account prints
    QString TexteSiretNaf; // the registration text of the page footer

    // Header: the running top under the customer block, where the header block starts from.
    int HautSousClient = 0;

    // The one description line of a credit note on a deposit, which its rich text reads.
    std::shared_ptr<TDataSet> LigneAvoirAcompte;

    // The component of that name while it exists, null once removed.
    template <class T> T* C(const char* Nom) const { return QRFactDev.Composant<T>(QString::fromLatin1(Nom)); }
    bool Existe(const char* Nom) const { return QRFactDev.Existe(QString::fromLatin1(Nom)); }
    // Removes a component (or a band) for the member's life; nothing when it is gone already.
    void Supprimer(const char* Nom);
    // The document header's column as text.
    QString Document(const char* Champ) const;

    // The report's before-print handler: the fill of every region, in the order of the page. A
    // family whose regions follow another order gives its own.
    virtual void QRFactDevBeforePrint();
    // The line-table frames, from the header-block step once per pass.
    void EncadrerTableau();

protected:
    // The document whose lines tell the personal-services logo: its number and kind.
    virtual std::pair<QString, QString> DocumentDesLignes() const;
    // The start of every pass: page count, personal-services logo, margins, optional components,
    // the bindings to the document.
    void OuvrirRemplissage();

private:
    void ConstruireBandes();
    void ChargerLangueEtLibelles();
    void ChoisirCouleurDocument();
    // Binds a data text or a rich text, while it exists, to a column.
    void Lier(const char* Nom, TDataSet& DataSet, const char* Champ);

    int hautRaisocDessin_ = 0;
};
