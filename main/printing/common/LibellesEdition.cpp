/*
 * Gives a sales document its words, either from the LANGUAGE row of a language code or in French.
 * Tables pair a label or a stored text of E.Libelles with its column and its French wording, and
 * one loader walks them with a single switch between the two sources. Deposit invoices, credit
 * notes and the other sales documents each take their own path through the shared steps. Some
 * steps read what earlier ones stored: the VAT line needs its caption text, and the joined
 * registration line needs the two mentions.
 */
#include "LibellesEdition.h"

#include "EditionVente.h"
#include "Etiquettes.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "TexteRiche.h"
#include "UClassesDates.h"
#include "UClassesParam.h"

#include <QStringList>

#include <span>

namespace {

using L = TLibellesEdition;

// A label's caption: its column of LANGUAGE and its French text (none: the layout's own).
struct TLegende {
    const char* Cible;
    const char* Colonne;
    // Walkers of these tables must test for null before calling Texte in French: a null would turn
    // into an empty string and blank the layout's own caption. In a translation the column is used
    // whether this is null or not.
    const char* Francais;
};

// The table covers several layouts at once; a name that the current one lacks is skipped by
// Legende. The French texts are read as UTF-8, so accents need this file kept in that encoding.
const TLegende legendes[] = {
    {"LblStaticPort", "ENT_PORT", nullptr},
    {"LblStaticCourriel", "ENT_MAIL", nullptr},
    {"LblStaticSiteWeb", "ENT_WEB", nullptr},
    {"LblEntAdrSiege", "ADR_SIEGE", "Adresse Siège"},
    {"LblEntAdr_Fact", "ADR_FACTURATION", "Adresse facturation"},
    {"LblAdresseSiege", "ADR_SIEGE", "Adresse Siège"},
    {"LblAdrPrincipale", "ADR_FACTURATION", "Adresse facturation"},
    {"LblNumero", "REF_NUMERO", nullptr},
    {"LblDate", "REF_DATE", nullptr},
    {"LblCodeClient", "REF_CODE_CLIENT", nullptr},
    {"LblReglementHeader", "REF_REGLEMENT", nullptr},
    {"LblEcheance", "REF_ECHEANCE", nullptr},
    {"LblBdcClient", "NUM_BDC_CLIENT", nullptr},
    {"LblReference", "REF_REFERENCE", nullptr},
    {"LblCommentaire", "REF_COMMENTAIRE", nullptr},
    {"LblArtCode", "COL_REFERENCE", nullptr},
    {"LblDesignation", "COL_DESIGNATION", nullptr},
    {"LblQte", "COL_QTE_HR", nullptr}, // the line table always sets it again
    {"LblUnite", "UNITE", "Unité"},
    {"LblRemiseLig", "COL_REMISE", nullptr},
    {"LblRecap", "TITRE_RECAPITULATIF", nullptr},
    {"LblMontantTTC", "RECAP_TOTAL", nullptr},
    {"LblFraisDoss", "RECAP_FDD", nullptr},
    {"LblFraisPort", "RECAP_FDP", nullptr},
    {"LblRemise", "RECAP_REMISE", nullptr},
    {"LblTotalBrut", "RECAP_TOT_NET", nullptr},
    {"LblReglement", "RECAP_RGLT_ACPT", nullptr},
    {"LblAvoir", "RECAP_AVOIR", nullptr},
    {"LblNlTauxPen", "MOD_TX_PEN", "Taux pénalités de retard"},
    {"LblArt2013", "ML_40E", nullptr},
    {"LblTitreAss", "ASS_PRO", "Assurance professionnelle"},
    {"LblPage", "PAGE", "Page "},
};

// For members with VAT alone. Credit notes use it too, those on a deposit excepted.
const TLegende legendesTVA[] = {
    {"LblCodeTVA", "ML_TAUX_TVA", "Taux"},
    {"LblMntTVA", "ML_MONTANT_TVA", "Montant TVA"},
    {"LblAutoLiquidation", "ML_AUTO_LIQUIDATION", "AUTO-LIQUIDATION"},
    {"LblMentionAutoLiq", "MENTION_AUTO_LIQ", "justifiant l'absence de collecte de la taxe par le sous-traitant"},
    {"LblMentionHorsUE", "ML_TVA_HORSUE", "Exonération de TVA - Article 262 1° du CGI"},
};

// Null in French, so the layout keeps its own mention and only a translation replaces it.
// StatutTVA walks this table too.
const TLegende legendesSansTVA[] = {
    {"QrTVANonApplic", "ML_TVA_NON_APPLIC", nullptr},
};

// A caption field: its column and its French text with and without VAT (none: not a field of
// that kind of member).
struct TChampLibelle {
    // A pointer to a member lets one loop fill any text of E.Libelles, written as
    // E.Libelles.*c.Cible.
    QString L::*Cible;
    const char* Colonne;
    const char* AvecTVA;
    const char* SansTVA;
};

// One column may feed several fields. RECAP_REMISE fills the two discount texts with VAT and
// LibelleRemise without, so a translation words both VAT discounts alike where French tells HT
// from TTC. RECAP_NETAPAYER does the same for LibelleAPayer and LibelleTotalNet.
const TChampLibelle champs[] = {
    {&L::LibelleDevis, "NOM_DEVIS", "Rarod", "Rarod"},
    {&L::LibelleBonCommande, "NOM_BDC", "Bon de commande", "Bon de commande"},
    {&L::LibelleQteHr, "COL_QTE_HR", "Qté / Hr.", "Qté / Hr."},
    {&L::LibelleQuantite, "QUANTITE", "Quantité", "Quantité"},
    {&L::LibelleMentionRemise, "MENTION_REMISE", "Total avec remise %S1 soit (%S2)", "Total avec remise %S1 soit (%S2)"},
    {&L::LibelleRemiseHT, "RECAP_REMISE", "Remise sur HT", nullptr},
    {&L::LibelleRemiseTTC, "RECAP_REMISE", "Remise sur TTC", nullptr},
    {&L::LibelleRemise, "RECAP_REMISE", nullptr, "Remise"},
    {&L::LibelleTotalHTRemise, "ML_TOTAL_HT_REMISE", "Total HT remisé", nullptr},
    {&L::LibelleTotalTVA, "ML_TOTAL_TVA", "Total TVA", nullptr},
    {&L::LibelleAcompteDemande, "RECAP_ACOMPTE_DEMANDE", "Acompte demandé", "Acompte demandé"},
    {&L::LibelleAcompteVerse, "RECAP_ACOMPTE_VERSE", "Acompte versé", "Acompte versé"},
    {&L::LibelleSolde, "RECAP_SOLDE", "Solde", "Solde"},
    {&L::LibelleAPayer, "RECAP_NETAPAYER", "A payer", "Net à payer"},
    {&L::LibelleTotalNet, "RECAP_NETAPAYER", "Total", "Total net de taxes"},
    {&L::LibelleDateEcheance, "MOD_DATEPAI", "Date d'échéance", "Date d'échéance"},
    {&L::LibelleEcheance, "REF_ECHEANCE", "Echéance", "Echéance"},
    {&L::LibelleRegleeLe, "REGLEE_LE", "Réglée le", "Réglée le"},
    {&L::LibelleAReception, "MOD_A_RECEPTION", "A réception", "A réception"},
    {&L::LibelleDateLivraison, "DATE_LIVRAISON", "Date de livraison", "Date de livraison"},
    {&L::LibelleDateValidite, "DATE_VALIDITE", "Date de validité", "Date de validité"},
    {&L::Modepaiement, "MOD_MODPAI", "Mode de paiement", "Mode de paiement"},
    {&L::LibelleBonPourAccordCachet, "ML_DATE_CACHET", "Date, cachet et signature précédés de \"Bon pour accord\"",
        "Date, cachet et signature précédés de \"Bon pour accord\""},
    {&L::LibelleBonPourAccord, "ML_CACHET", "Date et signature précédées de \"Bon pour accord\"",
        "Date et signature précédées de \"Bon pour accord\""},
    {&L::LibelleNumContrat, "NUM_CONTRAT", "Numéro de contrat", "Numéro de contrat"},
    {&L::LibelleCouvGeo, "COUV_GEO", "Couverture géographique", "Couverture géographique"},
    {&L::LibelleNumTVA, "ML_NUM_TVA", "N° TVA :", nullptr},
};

// The kind's title column and its footer column in LANGUAGE and in PREFIXE.
struct TGenre {
    // Compared with TypeDFCourant to find the row.
    const char* Type;
    const char* Titre;
    const char* PiedLangue;
    const char* Pied;
};

// A document type that is not listed here gets neither title nor footer from TitreEtPied.
const TGenre genres[] = {
    {"FA", "NOM_FACTURE", "ML_PIED_FACT", "PIED_FACT"},
    {"DV", "NOM_DEVIS", "ML_PIED_DEVIS", "PIED_DEVIS"},
    {"BC", "NOM_BDC", "ML_PIED_BDC", "PIED_BDC"},
};

// Used in French only; a translation takes the ML_TVA_UE column in its place. Decoded as UTF-8 in
// MentionUE.
const char* const mentionUE = "Autoliquidation par le preneur, article 262 ter 1° du CGI ou selon l'article 138 de la directive 2006/112/CE";

// The members a caption or a stored text belongs to: of the credit notes, then of the grouped family.
enum class TGroupe { Tous, SaufAAPdf, AV, AVTVA, AVSansTVA, AA, AATVA, AASansTVA, TVA, SansTVA, Impression };

// The group is tested first, then the null French text as in the other caption tables.
struct TLegendeAvoir {
    TGroupe Groupe;
    TLegende Legende;
};

// The amount of the credit note goes to LblTotalBrut or, on a deposit with VAT, to LblTotalTTC.
// The groups of those rows exclude one another, so one member never gets both. A row may also
// borrow a column meant for another label, as LblEcheance does with REF_DATE.
const TLegendeAvoir legendesAvoir[] = {
    {TGroupe::Tous, {"LblStaticPort", "ENT_PORT", nullptr}},
    {TGroupe::Tous, {"LblStaticCourriel", "ENT_MAIL", nullptr}},
    {TGroupe::Tous, {"LblStaticSiteWeb", "ENT_WEB", nullptr}},
    {TGroupe::SaufAAPdf, {"LblEntAdrSiege", "ADR_SIEGE", "Adresse Siège"}},
    {TGroupe::SaufAAPdf, {"LblEntAdr_Fact", "ADR_FACTURATION", "Adresse facturation"}},
    {TGroupe::SaufAAPdf, {"LblAdresseSiege", "ADR_SIEGE", "Adresse Siège"}},
    {TGroupe::SaufAAPdf, {"LblAdrPrincipale", "ADR_FACTURATION", "Adresse facturation"}},
    {TGroupe::Tous, {"LblNumero", "REF_NUMERO", nullptr}},
    {TGroupe::Tous, {"LblDate", "REF_DATE", nullptr}},
    {TGroupe::Tous, {"LblCodeClient", "REF_CODE_CLIENT", nullptr}},
    {TGroupe::Tous, {"LblReglementHeader", "AV_MOD_REMB", nullptr}},
    {TGroupe::Tous, {"LblEcheance", "REF_DATE", nullptr}},
    {TGroupe::Tous, {"LblReference", "REF_REFERENCE", nullptr}},
    {TGroupe::AV, {"LblCommentaire", "REF_COMMENTAIRE", nullptr}},
    {TGroupe::AV, {"LblArtCode", "COL_REFERENCE", nullptr}},
    {TGroupe::Tous, {"LblDesignation", "COL_DESIGNATION", nullptr}},
    {TGroupe::AV, {"LblUnite", "UNITE", "Unité"}},
    {TGroupe::AV, {"LblQte", "COL_QTE_HR", nullptr}}, // the line table always sets it again
    {TGroupe::AV, {"LblRemiseLig", "COL_REMISE", nullptr}},
    {TGroupe::AA, {"LblMontantNet", "COL_MONTANT", nullptr}},
    {TGroupe::Tous, {"LblRecap", "TITRE_RECAPITULATIF", nullptr}},
    {TGroupe::Tous, {"LblMontantTTC", "RECAP_TOTAL", nullptr}},
    {TGroupe::AV, {"LblFraisDoss", "RECAP_FDD", nullptr}},
    {TGroupe::AV, {"LblFraisPort", "RECAP_FDP", nullptr}},
    {TGroupe::AV, {"LblRemise", "RECAP_REMISE", nullptr}},
    {TGroupe::AV, {"LblTotalBrut", "AV_MNT_AVOIR", nullptr}},
    {TGroupe::AASansTVA, {"LblTotalBrut", "AV_MNT_AVOIR", nullptr}},
    {TGroupe::AATVA, {"LblTotalTTC", "AV_MNT_AVOIR", nullptr}},
    {TGroupe::AV, {"LblReglement", "AV_MNT_REMBOURSE", nullptr}},
    {TGroupe::AA, {"LblMontantRemb", "AV_MNT_REMBOURSE", nullptr}},
    {TGroupe::Tous, {"LblNetAPayer", "AV_A_REMBOURSER", nullptr}},
    {TGroupe::Tous, {"Modepaiement", "AV_MOD_REMB", "Mode de paiement"}},
    {TGroupe::AA, {"DatePaiement", "MOD_DATE_REMB", nullptr}},
    {TGroupe::AVTVA, {"LblTauxTVA", "ML_BASE_TVA", nullptr}},
    {TGroupe::Tous, {"LblTitreAss", "ASS_PRO", "Assurance professionnelle"}},
    {TGroupe::Tous, {"LblPage", "PAGE", "Page "}},
};

// A deposit invoice: its captions, then its stored texts (the net title and the payment-terms title
// by member below).
const TLegende legendesAcompte[] = {
    {"LblFactDev", "NOM_ACOMPTE", "ACOMPTE"},
    {"LblStaticPort", "ENT_PORT", nullptr},
    {"LblStaticCourriel", "ENT_MAIL", nullptr},
    {"LblStaticSiteWeb", "ENT_WEB", nullptr},
    {"LblEntAdrSiege", "ADR_SIEGE", "Adresse Siège"},
    {"LblAdresseSiege", "ADR_SIEGE", "Adresse Siège"},
    {"LblEntAdr_Fact", "ADR_FACTURATION", "Adresse facturation"},
    {"LblAdrPrincipale", "ADR_FACTURATION", "Adresse facturation"},
    {"LblNumero", "REF_NUMERO", nullptr},
    {"LblDate", "REF_DATE", nullptr},
    {"LblCodeClient", "REF_CODE_CLIENT", nullptr},
    {"LblReglementHeader", "REF_REGLEMENT", nullptr},
    {"LblBdcClient", "NUM_BDC_CLIENT", nullptr},
    {"LblReference", "REF_REFERENCE", nullptr},
    {"LblDesignation", "COL_DESIGNATION", nullptr},
    {"LblMontantNet", "COL_MONTANT", nullptr},
    {"LblRecap", "TITRE_RECAPITULATIF", nullptr},
    {"LblMontantTTC", "RECAP_TOTAL", nullptr},
    {"LblReglement", "REF_REGLEMENT", nullptr},
    {"Modepaiement", "MOD_MODPAI", "Mode de paiement"},
    {"LblNlTauxPen", "MOD_TX_PEN", "Taux pénalités de retard"},
    {"LblArt2013", "ML_40E", nullptr},
    {"LblTitreAss", "ASS_PRO", "Assurance professionnelle"},
    {"LblPage", "PAGE", "Page "},
};

struct TChampAcompte {
    QString L::*Cible;
    const char* Colonne;
    const char* Francais;
};
// Walked without a null test, so each row needs its French text.
const TChampAcompte champsAcompte[] = {
    {&L::LibelleAReception, "MOD_A_RECEPTION", "A réception"},
    {&L::LibelleSolde, "RECAP_SOLDE", "Solde"},
    {&L::LibelleDateEcheance, "MOD_DATEPAI", "Date d'échéance"},
    {&L::LibelleNumContrat, "NUM_CONTRAT", "Numéro de contrat"},
    {&L::LibelleCouvGeo, "COUV_GEO", "Couverture géographique"},
    {&L::LibelleNumTVA, "ML_NUM_TVA", "N° TVA :"},
};

// Like TChampLibelle, but the members are chosen by group instead of by a null text. The loops
// over these rows do not test Francais, so it must be given.
struct TChampMembres {
    TGroupe Groupe;
    QString L::*Cible;
    const char* Colonne;
    const char* Francais;
};

// LibelleNumTVA is read again by StatutTVA, so this table has to be walked before it. Modepaiement
// appears both here as a stored text and among the captions, from the same column.
const TChampMembres champsAvoir[] = {
    {TGroupe::AV, &L::LibelleQteHr, "COL_QTE_HR", "Qté / Hr."},
    {TGroupe::AV, &L::LibelleQuantite, "QUANTITE", "Quantité"},
    {TGroupe::AVSansTVA, &L::LibelleRemise, "RECAP_REMISE", "Remise"},
    {TGroupe::AVTVA, &L::LibelleRemiseHT, "RECAP_REMISE", "Remise sur HT"},
    {TGroupe::AVTVA, &L::LibelleRemiseTTC, "RECAP_REMISE", "Remise sur TTC"},
    {TGroupe::AV, &L::LibelleMentionRemise, "MENTION_REMISE", "Total avec remise %S1 soit (%S2)"},
    {TGroupe::AVTVA, &L::LibelleTotalHTRemise, "ML_TOTAL_HT_REMISE", "Total HT remisé"},
    {TGroupe::AVTVA, &L::LibelleTotalTVA, "ML_TOTAL_TVA", "Total TVA"},
    {TGroupe::TVA, &L::LibelleNumTVA, "ML_NUM_TVA", "N° TVA :"},
    {TGroupe::AV, &L::LibelleModalites, "MOD_MODALITES", "Modalités et conditions de règlement"},
    {TGroupe::AV, &L::LibelleDateRemboursement, "MOD_DATE_REMB", "Date de remboursement"},
    {TGroupe::Tous, &L::LibelleNumContrat, "NUM_CONTRAT", "Numéro contrat"},
    {TGroupe::Tous, &L::LibelleCouvGeo, "COUV_GEO", "Couverture géographique"},
    // The caption of Modepaiement, for a recap that sets it again.
    {TGroupe::Tous, &L::Modepaiement, "AV_MOD_REMB", "Mode de paiement"},
};

// The grouped family's stored texts, over the entry-order ones.
const TChampMembres champsRegroupe[] = {
    {TGroupe::Tous, &L::LibEnteteProduits, "HEADER_BIENS", "Produits"},
    {TGroupe::Tous, &L::LibEnteteServices, "HEADER_SERVICES", "Services"},
    {TGroupe::TVA, &L::LibSsTotProduits, "SS_TOT_BIENS", "Sous-Total produits H.T."},
    {TGroupe::SansTVA, &L::LibSsTotProduits, "SS_TOT_BIENS", "Sous-Total produits"},
    {TGroupe::TVA, &L::LibSsTotServices, "SS_TOT_SERVICES", "Sous-Total prestations de services H.T."},
    {TGroupe::SansTVA, &L::LibSsTotServices, "SS_TOT_SERVICES", "Sous-Total prestations de services"},
    {TGroupe::TVA, &L::LibSsTotProduitsTTC, "SS_TOT_BIENS", "Sous-Total produits TTC"},
    {TGroupe::TVA, &L::LibSsTotServicesTTC, "SS_TOT_SERVICES", "Sous-Total prestations de services TTC"},
    // With VAT a discount given as an amount has its own title too.
    {TGroupe::TVA, &L::LibelleRemise, "RECAP_REMISE", "Remise"},
    {TGroupe::Impression, &L::LibelleNumContrat, "NUM_CONTRAT", "Numéro contrat"},
};

// Returns a row of the static table, or null for a type outside it; the caller must test for that.
const TGenre* GenreCourant()
{
    for (const TGenre& g : genres)
        if (TypeDFCourant == QLatin1String(g.Type))
            return &g;
    return nullptr;
}

// Holds the document, the data module and the language switch for one run, so the steps need no
// parameters for them. The steps are private because they depend on the order set by Executer.
class TChargement {
public:
    TChargement(TEditionVente& E, bool AvecLangue)
        : E(E)
        , md(*MdBaseFactDev)
        , langue(AvecLangue)
    {
    }

    void Executer(bool ModeEntite, const QString& CodeLangue)
    {
        // The query is closed and opened again so that the new code takes effect. This comes
        // before the branches, because each of them may read a column through Colonne. In French
        // the code is ignored and the query is left as it was.
        if (langue) {
            md.QrLanguage.Close();
            md.QrLanguage.ParamByName(QStringLiteral("CODE_LANG")).SetAsString(CodeLangue);
            md.QrLanguage.Open();
        }
        // Tested before Ventes, so a deposit invoice always takes its own path, whatever that test
        // says of it.
        if (E.Membre.Genre == TGenreEdition::Acompte) {
            ExecuterAcompte();
            return;
        }
        // What is left after the deposit invoice and is not a sales member is a credit note, on a
        // deposit or not.
        if (!E.Membre.Ventes()) {
            ExecuterAvoir();
            return;
        }
        // The order counts in places. Prix comes after the caption tables, Groupes after Champs,
        // and MentionRCSRM after Mentions, whose two texts it joins. ModeEntite matters to the
        // title and footer step alone.
        TitreEtPied(ModeEntite);
        Legendes();
        Telephone();
        Prix();
        Champs();
        Groupes();
        Mentions();
        Hauteurs();
        Edite();
        MentionUE();
        MentionRCSRM();
    }

private:
    // A credit note: no footer text of its kind, its own title, captions and stored texts.
    void ExecuterAvoir()
    {
        // False means a credit note on a deposit, the other kind that comes here.
        const bool av = E.Membre.Genre == TGenreEdition::Avoir;
        Telephone();
        TitreAvoir();
        for (const TLegendeAvoir& l : legendesAvoir)
            if (Dans(l.Groupe) && (langue || l.Legende.Francais != nullptr))
                Legende(l.Legende.Cible, Texte(l.Legende.Colonne, l.Legende.Francais));
        if (Dans(TGroupe::AVTVA))
            Legendes(legendesTVA);
        // A credit note on a deposit skips the price columns and takes its amount heading from the
        // table, in a translation only since its French text is null.
        if (av)
            Prix();
        for (const TChampMembres& c : champsAvoir)
            if (Dans(c.Groupe))
                E.Libelles.*c.Cible = Texte(c.Colonne, c.Francais);
        // Needs LibelleNumTVA from the loop just above; called sooner, the VAT number would print
        // without its words.
        StatutTVA();
        // The mention for the European Union goes with ordinary credit notes that carry VAT, not
        // with those on a deposit.
        if (Dans(TGroupe::AVTVA))
            MentionUE();
        Mentions();
        Edite();
        MentionRCSRM();
    }

    void ExecuterAcompte()
    {
        // Comes first, as it may remove the telephone labels; the captions that follow skip what
        // is gone.
        Telephone();
        Legendes(legendesAcompte);
        for (const TChampAcompte& c : champsAcompte)
            E.Libelles.*c.Cible = Texte(c.Colonne, c.Francais);
        // The print layout with VAT asks "A payer", the PDF layout without VAT words its title
        // with the grave accent.
        E.Libelles.LibelleAPayer
            = Texte("RECAP_NETAPAYER", E.Membre.Variante == vImpressionTVA || E.Membre.Variante == vImpPdfTVA ? "A payer" : "Net à payer");
        // The two wordings differ by one accent, as the layouts do; a translation has a single
        // column for both.
        E.Libelles.LibelleModalites
            = Texte("MOD_MODALITES", E.Membre.Variante == vPdf ? "Modalités et conditions de règlement" : "Modalités et conditions de réglement");
        // Comes after the stored texts, because the VAT line begins with LibelleNumTVA.
        StatutTVA();
        Mentions();
        Edite();
        MentionRCSRM();
    }

    // The grouped family's group headings, sub-totals and the texts it words otherwise; after
    // the entry-order texts, which they replace.
    void Groupes()
    {
        if (!Regroupe())
            return;
        // Rows that share a column, such as SS_TOT_BIENS, differ in French alone: a translation
        // gives the sub-total with and without tax the same words.
        for (const TChampMembres& c : champsRegroupe)
            if (Dans(c.Groupe))
                E.Libelles.*c.Cible = Texte(c.Colonne, c.Francais);
    }

    bool Regroupe() const { return E.Membre.Genre == TGenreEdition::Regroupe; }

    // AV stands for an ordinary credit note, and AA for any other genre, not just the one on a
    // deposit. That is why the table of the grouped family keeps to Tous, TVA, SansTVA and
    // Impression.
    bool Dans(TGroupe Groupe) const
    {
        const bool av = E.Membre.Genre == TGenreEdition::Avoir;
        const bool tva = E.Membre.AvecTVA();
        switch (Groupe) {
        case TGroupe::Tous:
            return true;
        case TGroupe::SaufAAPdf:
            // The PDF member without VAT of a credit note on a deposit keeps the address captions
            // of its layout, in a translation too.
            return av || E.Membre.Variante != vPdf;
        case TGroupe::AV:
            return av;
        case TGroupe::AVTVA:
            return av && tva;
        case TGroupe::AVSansTVA:
            return av && !tva;
        case TGroupe::AA:
            return !av;
        case TGroupe::AATVA:
            return !av && tva;
        case TGroupe::AASansTVA:
            return !av && !tva;
        case TGroupe::TVA:
            return tva;
        case TGroupe::SansTVA:
            return !tva;
        case TGroupe::Impression:
            return E.Membre.Impression();
        }
        // Reached only by a value outside the enumeration, since each group returns above.
        return false;
    }

    void TitreAvoir()
    {
        auto* titre = E.C<TQRLabel>("LblFactDev");
        if (titre == nullptr)
            return;
        // A deposit takes precedence: the DF_DEBOURS flag is then not even read. In French both
        // kinds are titled "AVOIR"; the deposit has its own title in a translation alone.
        const bool acompte = E.Membre.Genre == TGenreEdition::AvoirAcompte;
        const bool debours = !acompte && E.Membre.AvecTVA() && E.Document("DF_DEBOURS") == QLatin1String("T");
        titre->SetCaption(Texte(acompte ? "NOM_AVOIR_ACOMPTE" : debours ? "NOM_AVOIR_DEBOURS" : "NOM_AVOIR", debours ? "AVOIR DEBOURS" : "AVOIR"));
    }

    // The company's VAT number with VAT, the not-applicable mention without.
    void StatutTVA()
    {
        // The label QrTVANonApplic has two uses: it holds the not-applicable mention without VAT,
        // and the company's VAT number with it.
        if (!E.Membre.AvecTVA()) {
            Legendes(legendesSansTVA);
            return;
        }
        // Translated, the print layout of a credit note follows the setting; in French its footer does.
        if (langue && E.Membre.Genre == TGenreEdition::Avoir && E.Membre.Impression() && !ParamEdt->WImpNumTVA()) {
            E.Supprimer("QrTVANonApplic");
            return;
        }
        // The caption text stored earlier, a blank, then the number.
        Legende("QrTVANonApplic", E.Libelles.LibelleNumTVA + u' ' + Entreprise->WNumTVA());
    }

    // Valid in a translation only, once Executer has opened the language query. Latin-1 is enough
    // because column names are plain ASCII, unlike the French texts.
    QString Colonne(const char* Nom) const { return md.QrLanguage.FieldByName(QString::fromLatin1(Nom)).AsString(); }

    // The language column, or the French text.
    QString Texte(const char* Colonne, const char* Francais) const { return langue ? this->Colonne(Colonne) : QString::fromUtf8(Francais); }

    void Legende(const char* Nom, const QString& Texte)
    {
        // The lookup goes through the common base and then tests the type, so a component that is
        // missing or is not a label is passed over without an error. A misspelt name in a table
        // therefore shows up as a caption that does not change.
        if (auto* etiquette = dynamic_cast<TQRLabel*>(E.C<TQRPrintable>(Nom)))
            etiquette->SetCaption(Texte);
    }

    void Legendes(std::span<const TLegende> Lignes)
    {
        // In French a row without text is skipped, which leaves the caption of the layout alone.
        for (const TLegende& l : Lignes)
            if (langue || l.Francais != nullptr)
                Legende(l.Cible, Texte(l.Colonne, l.Francais));
    }

    // The common captions come first, then those that depend on VAT. Members with VAT never
    // receive the not-applicable mention from here.
    void Legendes()
    {
        Legendes(legendes);
        if (E.Membre.AvecTVA()) {
            Legendes(legendesTVA);
            // The print layouts keep their "Base HT".
            if (langue || E.Membre.PDF())
                Legende("LblTauxTVA", Texte("ML_BASE_TVA", "Base"));
            // Replaces the "Montant TVA" that the table has just set, so it has to come after it.
            if (!langue && Regroupe() && E.Membre.PDF())
                Legende("LblMntTVA", QStringLiteral("MontantTVA"));
        } else {
            Legendes(legendesSansTVA);
        }
    }

    void TitreEtPied(bool ModeEntite)
    {
        const TGenre* genre = GenreCourant();
        // An unknown type leaves the title and the footer as they stand.
        if (genre == nullptr)
            return;
        auto* titre = E.C<TQRLabel>("LblFactDev");
        // Three conditions at once: a member with VAT, an invoice, and the document's flag at "T".
        // A quotation with the flag keeps its ordinary title.
        const bool debours = E.Membre.AvecTVA() && TypeDFCourant == QLatin1String("FA") && E.Document("DF_DEBOURS") == QLatin1String("T");
        if (langue) {
            if (titre != nullptr)
                titre->SetCaption(Colonne(debours ? "NOM_FACTURE_DEBOURS" : genre->Titre));
            // A translation takes its footer from LANGUAGE even in entity mode.
            Pied(md.QrLanguage, genre->PiedLangue);
            return;
        }
        if (titre != nullptr)
            TitreFrancais(*titre, debours);
        // In French and in entity mode the footer is not touched here, neither the component nor
        // TextePied.
        if (!ModeEntite)
            Pied(md.QrPrefixe2, genre->Pied);
    }

    void TitreFrancais(TQRLabel& Titre, bool Debours)
    {
        // A title of blanks counts as none, and the default then keeps the label's present font
        // size.
        const auto libre = [&](const QString& Libelle, const char* Defaut) {
            if (Libelle.trimmed().isEmpty()) {
                Titre.SetCaption(QString::fromLatin1(Defaut));
                return;
            }
            // A long title of the settings takes a smaller font, up to 40 characters as stored.
            const qsizetype longueur = Libelle.size();
            // Titles of up to 20 characters get 17 points, 25 characters give 15 and 35 give 13.
            // From 41 on the size goes back to 17. The length is that of the stored text, blanks
            // at its ends included.
            Titre.SetFontSize(longueur > 40 || longueur <= 20 ? 17 : longueur <= 29 ? 15 : 13);
            Titre.SetCaption(Libelle);
        };
        // The invoice title is fixed, while quotations and order forms can be worded in the
        // settings. The last branch is the order form, as the caller has already ruled out types
        // outside the table.
        if (TypeDFCourant == QLatin1String("FA"))
            Titre.SetCaption(QString::fromLatin1(Debours ? "FACTURE DEBOURS" : "FACTURE"));
        else if (TypeDFCourant == QLatin1String("DV"))
            libre(Prefixe->WLibelleDevis(), "DEVIS");
        else
            libre(Prefixe->WLibelleBC(), "BON DE COMMANDE");
    }

    void Pied(TDataSet& Source, const char* Champ)
    {
        if (auto* pied = E.C<TQRDBRichText>("EdPiedDePage")) {
            // The component keeps the address of the dataset, so the source must outlive it; both
            // callers pass a dataset of the data module.
            pied->DataSet = &Source;
            pied->DataField = QString::fromLatin1(Champ);
        }
        // The text is also stored for a layout that has no footer component.
        E.TextePied = Source.FieldByName(QString::fromLatin1(Champ)).AsString();
    }

    void Telephone()
    {
        // Without a number the phone words go in every language, lest a translated fax line start
        // with " - "; the entry-order layouts keep them in a translation.
        const bool vente = E.Membre.Genre == TGenreEdition::Vente;
        // A number made of blanks counts as missing, as it does when the letterhead places its
        // telephone line.
        if ((!langue || !vente) && md.QrEntreprise.FieldByName(QStringLiteral("ENT_TEL")).AsString().trimmed().isEmpty()) {
            E.Supprimer("LblStaticTel");
            E.Supprimer("LblEntTelFixe");
        }
        // Read after the removal above, because the fax words depend on whether a telephone stands
        // before them: " - Fax : " behind a number, "Fax : " alone at the left edge.
        const bool tel = E.Existe("LblStaticTel");
        // The print layouts on a deposit write the word without its colon; this affects the French
        // text only.
        const bool sansDeuxPoints = E.Membre.SurAcompte() && E.Membre.Impression();
        if (tel)
            Legende("LblStaticTel", Texte("ENT_PHONE", sansDeuxPoints ? "Téléphone" : "Téléphone : "));
        if (langue)
            Legende("LblStaticFax", (tel ? QStringLiteral(" - ") : QString()) + Colonne("ENT_FAX"));
        else
            Legende("LblStaticFax", tel ? QStringLiteral(" - Fax : ") : QStringLiteral("Fax : "));
    }

    // The price columns: with VAT they follow the document's entry mode.
    void Prix()
    {
        const bool tva = E.Membre.AvecTVA();
        // FACTURER_TTC is read only for members with VAT; without it the columns have no
        // tax-inclusive wording.
        const bool ttc = tva && E.Document("FACTURER_TTC") == QLatin1String("T");
        // A translation sets the three headings in any member. French sets two, and only with VAT,
        // so the gross column and the layouts without VAT keep their own words.
        if (langue) {
            Legende("LblPU", Colonne(ttc ? "COL_PU_TTC" : "COL_PU"));
            Legende("LblTotalBrutlig", Colonne(ttc ? "COL_TOTBRUT_TTC" : "COL_TOTBRUT"));
            Legende("LblMontantNet", Colonne(ttc ? "COL_MONTANT_TTC" : "COL_MONTANT"));
        } else if (tva) {
            Legende("LblPU", ttc ? QStringLiteral("P.U.") : QStringLiteral("PU HT"));
            Legende("LblMontantNet", ttc ? QStringLiteral("Total TTC") : QStringLiteral("Total HT"));
            // The grouped layouts title the recap "Total HT"; only their VAT PDF follows the entry mode.
            if (Regroupe())
                Legende("LblMontantTTC", ttc && E.Membre.Variante == vPdfTVA ? QStringLiteral("Total TTC") : QStringLiteral("Total HT"));
        }
    }

    void Champs()
    {
        const bool tva = E.Membre.AvecTVA();
        for (const TChampLibelle& c : champs) {
            // The null test comes before the choice of language, so a field foreign to this kind
            // of member keeps its value in a translation too.
            const char* francais = tva ? c.AvecTVA : c.SansTVA;
            if (francais != nullptr)
                E.Libelles.*c.Cible = Texte(c.Colonne, francais);
        }
        // The grouped family keeps the first spelling in its print layouts with VAT only.
        const bool premiere = tva && (!Regroupe() || E.Membre.Impression());
        // Three French results. A quotation with VAT in entry order gets "Modalités et conditions
        // de réglement"; an invoice without VAT gets the same words spelt "règlement"; a quotation
        // without VAT gets "Modalités" alone. A translation reads MOD_MODALITES in each case.
        const char* modalites = premiere || TypeDFCourant == QLatin1String("FA")
            ? (premiere ? "Modalités et conditions de réglement" : "Modalités et conditions de règlement")
            : "Modalités";
        E.Libelles.LibelleModalites = Texte("MOD_MODALITES", modalites);
    }

    void Mentions()
    {
        const QString rcs = Entreprise->WNumRCS();
        const QString rm = Entreprise->WNumRM();
        const auto mention = [&](const char* Colonne, const char* Francais, const QString& Numero) {
            // Without a number the mention stays empty, words included. A number 123 gives "RCS
            // 123" in French, and the column text followed by " - 123" in a translation.
            if (Numero.isEmpty())
                return QString();
            return langue ? this->Colonne(Colonne) + QStringLiteral(" - ") + Numero : QString::fromLatin1(Francais) + Numero;
        };
        E.Libelles.MentionRCS = mention("ML_RCS", "RCS ", rcs);
        E.Libelles.MentionRM = mention("ML_RM", "RM ", rm);
        // Says whether a number exists at all. It does not look at the company's flags or the
        // paper settings, which MentionRCSRM applies later.
        E.Libelles.AvecNumRCSRM = !rcs.isEmpty() || !rm.isEmpty();
    }

    void Hauteurs()
    {
        // The three sources share the names of the height columns, so the reading below does not
        // depend on which one is chosen.
        TDataSet* source = langue ? static_cast<TDataSet*>(&md.QrLanguage) : &md.QrPrefixe2;
        // In French an entity that was found brings its own heights. The query is closed, given
        // the entity's name and opened again, to read that entity's row. This goes by ParamEntite
        // and not by ModeEntite.
        if (!langue && ParamEntite != nullptr && ParamEntite->WTrouvee()) {
            md.QrEntite.Close();
            md.QrEntite.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(ParamEntite->WEntiteRaisoc());
            md.QrEntite.Open();
            source = &md.QrEntite;
        }
        // The heights of the three kinds are loaded together, whatever the type of the current
        // document.
        E.Libelles.HauteurPiedFact = source->FieldByName(QStringLiteral("DOC_HEIGHT_FACT")).AsInteger();
        E.Libelles.HauteurPiedDevis = source->FieldByName(QStringLiteral("DOC_HEIGHT_DEVIS")).AsInteger();
        E.Libelles.HauteurPiedBdc = source->FieldByName(QStringLiteral("DOC_HEIGHT_BDC")).AsInteger();
    }

    void Edite()
    {
        // Sales members print today's date with fixed slashes; the others take the moment from
        // MomentAvoir, with the separators of FormatDateFR.
        const QString jour = E.Membre.Ventes() ? Aujourdhui().toString(QStringLiteral("dd/MM/yyyy")) : MomentAvoir();
        Legende("LblEdite", langue ? Colonne("EDITE_LE") + QLatin1Char(' ') + jour : QStringLiteral("Edité le ") + jour);
    }

    // The moment the credit note's layout is made: with the time on a credit note, without on a deposit's.
    QString MomentAvoir() const
    {
        QString masque = E.Membre.Genre == TGenreEdition::Avoir ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy");
        // Qt prints "/" and ":" in a pattern as they stand, so the separators of FormatDateFR are
        // put into the pattern by hand.
        masque.replace(QLatin1Char('/'), FormatDateFR.DateSeparator).replace(QLatin1Char(':'), FormatDateFR.TimeSeparator);
        return Maintenant().toString(masque);
    }

    void MentionUE()
    {
        if (!E.Membre.AvecTVA())
            return;
        // A translation uses the column as it is, without looking up the customer's country.
        if (langue) {
            Legende("LblMentionUE", Colonne("ML_TVA_UE"));
            return;
        }
        // The country is looked up by its name. When the query finds it, the name is added after
        // the mention, separated by " - "; otherwise the mention stands alone. The query is closed
        // first so that the new name is the one searched.
        const QString pays = E.Document("CLI_PAYS");
        md.QrPays.Close();
        md.QrPays.ParamByName(QStringLiteral("LIB_PAYS")).SetAsString(pays);
        md.QrPays.Open();
        const QString mention = QString::fromUtf8(mentionUE);
        Legende("LblMentionUE", md.QrPays.IsEmpty() ? mention : mention + QStringLiteral(" - ") + pays);
    }

    void MentionRCSRM()
    {
        const QString rcs = md.QrEntreprise.FieldByName(QStringLiteral("ENT_RCS")).AsString();
        const QString rm = md.QrEntreprise.FieldByName(QStringLiteral("ENT_RM")).AsString();
        // Both flags must be exactly "T" or "F". With any other value in either one, an empty one
        // included, MentionRCSRM keeps what it held before.
        const auto drapeau = [](const QString& d) { return d == QLatin1String("T") || d == QLatin1String("F"); };
        if (!drapeau(rcs) || !drapeau(rm))
            return;
        // On pre-printed paper the settings say which registrations the paper lacks.
        const bool papier = E.Membre.Impression() && ParamEdt->WPreImprime();
        // On plain paper or in a PDF the company's flag is enough. On pre-printed paper the
        // matching setting must hold as well, so that a registration is not printed twice.
        const bool avecRCS = rcs == QLatin1String("T") && (!papier || ParamEdt->WInscritRCS());
        const bool avecRM = rm == QLatin1String("T") && (!papier || ParamEdt->WInscritRM());
        TLibellesEdition& l = E.Libelles;
        // A credit note joins only the texts it has: no separator is left hanging.
        const bool vente = E.Membre.Ventes();
        QStringList retenues;
        if (avecRCS && (vente || !l.MentionRCS.isEmpty()))
            retenues << l.MentionRCS;
        if (avecRM && (vente || !l.MentionRM.isEmpty()))
            retenues << l.MentionRM;
        // With both kept, "RCS 123" and "RM 456" become "RCS 123 - RM 456"; with neither the text
        // is emptied.
        l.MentionRCSRM = retenues.join(QStringLiteral(" - "));
    }

    // Held by reference: the loader writes straight into the caller's document and must not
    // outlive it.
    TEditionVente& E;
    TMdBaseFactDev& md;
    // True reads the LANGUAGE row, false uses the French texts; set once by the constructor and
    // not changed by the steps.
    bool langue;
};

} // namespace

void ChargerLibelles(TEditionVente& E, bool AvecLangue, bool ModeEntite, const QString& CodeLangue)
{
    // The loader lives for this one statement. The labels must already exist, since captions for
    // missing ones are dropped without notice, and the member must be set, since it decides the
    // path and the groups.
    TChargement(E, AvecLangue).Executer(ModeEntite, CodeLangue);
}
