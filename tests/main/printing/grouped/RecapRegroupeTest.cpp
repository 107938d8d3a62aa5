// The recap of totals of the grouped layouts: its rows stacked from the gross total, the fees, the
// global discount, the deposits, the credit notes and the net to pay.
#include "RegroupeFixture.h"

#include "CouleursEdition.h"
#include "EnTeteFixture.h"
#include "EditionRegroupee.h"
#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"

#include <string_view>
#include <tuple>

namespace {

// Row backgrounds alternate from the gross total down: the gross total is tinted, the row under it
// white, the next tinted again. The tint goes with the place among the printed rows and not with
// the row's kind.
const QColor Teinte(243, 243, 244);
const QColor Blanc(Qt::white);

// Gives the printed text with its runs of blanks reduced to one plain space, which also turns
// no-break spaces in the amounts into ordinary ones. An item that was not printed gives a marker
// instead of a null dereference, so the comparison fails with a readable message. Leading blanks
// are lost here: a test that cares about them reads Texte directly.
QString texte(const TEditionVente& E, const char* Nom)
{
    const auto c = Imprime(E, Nom);
    return c ? c->Texte.simplified() : QStringLiteral("<absent>");
}

struct Recap : Regroupe {
    // The fixture's invoice with these header columns, printed by a member of class T.
    template <class T>
    std::unique_ptr<T> imprimer(bool NoirEtBlanc = false, const QString& Num = NumRegroupe, const QString& Type = QStringLiteral("FA"))
    {
        // The document is opened first, then the member is built, then preparer lays the recap
        // out; the boxes and texts the tests read are those left by that last call.
        ouvrirRegroupe(Num, Type);
        auto e = membre<T>(NoirEtBlanc);
        preparer(*e);
        return e;
    }
    // Same sequence for a class chosen at run time by a table row. It takes no number or type, so
    // it prints the fixture's own invoice in the default rendering; a test on another document has
    // to open it itself.
    std::unique_ptr<TEditionVente> imprimer(const Edition::TFabrique& Creer)
    {
        ouvrirRegroupe();
        auto e = Creer(*this);
        preparer(*e);
        return e;
    }
    // A receipt of the fiscal year 2024 on the document, its amount including VAT.
    void recette(const QString& Num, int Id, const char* TypeDF, double Montant, double TVA)
    {
        // The amount excluding VAT is derived, so 120 with 20 of VAT is stored as 100. TypeDF must
        // agree with the kind of document Num designates: "FA" for a receipt on the invoice
        // itself, "AC" for one on a deposit invoice.
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QString::fromLatin1(TypeDF)}, {QStringLiteral("DF_NUM"), Num}, {QStringLiteral("RC_MONTANT"), Montant},
                {QStringLiteral("RC_MONTANT_TVA"), TVA}, {QStringLiteral("RC_MONTANT_HT"), Montant - TVA}});
    }
    // Changes header columns of the fixture's invoice, and has to run before imprimer for the
    // recap to reflect them. Affectations goes into the statement as written, so it may hold
    // literals or named parameters; the latter need their values in Valeurs. The name NUM is taken
    // by the WHERE clause.
    void entete(const QString& Affectations, const ParametresSql& Valeurs = {})
    {
        ParametresSql p = Valeurs;
        p.push_back({QStringLiteral("NUM"), NumRegroupe});
        sql(QStringLiteral("UPDATE FACTDEV SET ") + Affectations + QStringLiteral(" WHERE DF_NUM = :NUM"), p);
    }
};

// Pins the geometry for the six members on an invoice with no fee, discount, deposit or credit
// note. The members with VAT put the gross total at 25 and the ones without at 33; from there the
// rows go down by 26, so the net box falls at 25 + 3 x 26 = 103 with VAT and at 33 + 26 = 59
// without.
TEST_F(Recap, EachMemberStacksItsTotalsBy26FromTheGrossTotalInItsOwnColumn)
{
    struct Cas {
        const char* Classe;
        Edition::TFabrique Creer;
        // Forme, Legende and Montant are the left edges of the row shapes, the captions and the
        // amounts; Brut is the top of the gross total row, Titre the height of the title bar and
        // Points the font size of the gross amount.
        int Forme, Legende, Montant, Brut, Titre, Points;
        const char *LegendeBrut, *Net;
    } cas[] = {
        {"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), 459, 462, 623, 25, 23, 9, "Total HT", "1 481,40 €"},
        {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), 475, 478, 639, 25, 23, 9, "Total HT", "1 481,40 €"},
        {"TFrmEFactureAE3IMPPDF_TVA", Edition::De<TFrmEFactureAE3IMPPDF_TVA>(), 459, 462, 623, 25, 23, 9, "Total HT", "1 481,40 €"},
        {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>(), 479, 485, 643, 33, 31, 11, "Total", "1 234,50 €"},
        {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>(), 479, 483, 643, 33, 31, 11, "Total", "1 234,50 €"},
        {"TFrmEFactureAE3IMPPDF", Edition::De<TFrmEFactureAE3IMPPDF>(), 479, 485, 643, 33, 31, 11, "Total", "1 234,50 €"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe);
        const auto e = imprimer(c.Creer);
        // The branches below follow the member's own flag, not a column of the table, so a class
        // that changed its VAT mode would also fail on the expected caption and net.
        const bool tva = e->Membre.AvecTVA();
        EXPECT_EQ(boite(*e, "QRPDFShape8").left(), c.Forme);
        EXPECT_EQ(boite(*e, "QRPDFShape8").height(), c.Titre);
        EXPECT_EQ(boite(*e, "QrPdfTotalBrut").topLeft(), QPoint(c.Forme, c.Brut));
        EXPECT_EQ(boite(*e, "LblMontantTTC").left(), c.Legende);
        EXPECT_EQ(boite(*e, "MontantTTC").left(), c.Montant);
        EXPECT_EQ(texte(*e, "LblMontantTTC"), QString::fromUtf8(c.LegendeBrut));
        EXPECT_EQ(texte(*e, "MontantTTC"), QStringLiteral("1 234,50 €"));
        EXPECT_EQ(Imprime(*e, "MontantTTC")->Police.pointSize(), c.Points);
        EXPECT_EQ(Imprime(*e, "QrPdfTotalBrut")->CouleurFond, Teinte);
        // Without VAT the captions take the width of their text.
        if (tva) {
            EXPECT_EQ(boite(*e, "LblMontantTTC").width(), 155);
        } else {
            EXPECT_LT(boite(*e, "LblMontantTTC").width(), 100);
        }
        // Without fee nor discount: with VAT its total and the TTC total follow, white then tinted;
        // without VAT nothing, the net of taxes being the gross total.
        int haut = c.Brut + 26;
        // haut is the top of the next expected row and moves on only for rows that are printed, so
        // after this block it holds the place of the net box in both cases.
        if (tva) {
            for (const auto& [forme, legende, montant, teinte] :
                {std::tuple{"QrPdfMntTVA", "LblTotTVA", "246,90 €", Blanc}, std::tuple{"QrPdfMontantBrut", "LblTotalBrut", "1 481,40 €", Teinte}}) {
                SCOPED_TRACE(forme);
                EXPECT_EQ(boite(*e, forme).topLeft(), QPoint(c.Forme, haut));
                // Captions sit 3 below the top of their shape.
                EXPECT_EQ(boite(*e, legende).top(), haut + 3);
                EXPECT_EQ(Imprime(*e, forme)->CouleurFond, teinte);
                // The string_view makes this a comparison of characters; two const char* would be
                // compared by address.
                EXPECT_EQ(texte(*e, forme == std::string_view("QrPdfMntTVA") ? "MntTVA" : "MontantBrut"), QString::fromUtf8(montant));
                haut += 26;
            }
        } else {
            EXPECT_FALSE(Imprime(*e, "QrPdfMontantBrut"));
        }
        EXPECT_EQ(boite(*e, "QrPdflblMntTotal").topLeft(), QPoint(c.Forme, haut));
        // The net amount sits 6 below the top of its box, against 3 for the texts of ordinary
        // rows.
        EXPECT_EQ(boite(*e, "NetAPayer").topLeft(), QPoint(c.Montant, haut + 6));
        EXPECT_EQ(texte(*e, "NetAPayer"), QString::fromUtf8(c.Net));
        // A row without data must be missing altogether, not printed empty, since a leftover shape
        // would also take up a place in the stack.
        for (const char* absent :
            {"QrPdfFraisDoss", "QrPdfFraisPort", "QrPdfRemise", "QrPdfMntHT", "QrPdfReglement", "QrPdfAcompte", "QrPdfAvoir", "QrMentionRemise"})
            EXPECT_FALSE(Imprime(*e, absent)) << absent;
    }
}

// Checks the text extracted from the finished PDF, so captions and amounts must come out side by
// side and in the order of the recap, whatever the laid-out items say.
TEST_F(Recap, ThePdfGivesTheTotalsOfTheGroupedInvoice)
{
    ouvrirRegroupe();
    const auto e = membre<TFrmFacturesAE3_PDF_TVA>();
    const QString pdfTexte = PdfTexte(pdf(*e)).simplified();
    // Searching from the previous hit is what checks the order: a total found only above the one
    // before it counts as missing.
    qsizetype depuis = 0;
    for (const char* attendu : {"Total HT 1 234,50 €", "Total TVA 246,90 €", "Total TTC 1 481,40 €", "A payer 1 481,40 €"}) {
        const qsizetype ici = pdfTexte.indexOf(QString::fromUtf8(attendu), depuis);
        EXPECT_GE(ici, 0) << attendu << "\n" << pdfTexte.toStdString();
        // After a miss the position stays put, because indexOf gave -1 and the remaining totals
        // should still be looked for from the last good place.
        if (ici >= 0)
            depuis = ici;
    }
}

// A fee row appears when its flag is set, even at zero, or when its amount is not zero. With VAT,
// a fee entered including tax is brought back to its amount before tax: 12 with FACTURER_TTC at
// 'T' prints 10,00 € at 20 %, while 'F' prints 12,00 €. Without VAT the 12 is printed as entered.
TEST_F(Recap, AFeeRowPrintsOnlyWhenTheFeeIsInUseAndBeforeVAT)
{
    struct Cas {
        const char* Nom;
        Edition::TFabrique Creer;
        // These flags are the general settings that force a row; the amounts below come from the
        // document's options. Either is enough to print the row.
        bool DrapeauDossier, DrapeauPort;
        double Dossier, Port;
        const char* TTC;
        const char *MontantDossier, *MontantPort; // null: the row is gone
        // An absolute top, worked out for a gross total at 25: the carriage row is at 25 + 2 x 26
        // = 77 under a file fee, and moves up to 51 when it is alone. Its tint changes with it,
        // from tinted to white.
        int HautPort;
        QColor TeintePort;
        const char* LegendeDossier; // as printed, blanks kept
        int Points;
    } cas[] = {
        {"aucun frais", Edition::De<TFrmEFactureAE3_TVA>(), false, false, 0, 0, "F", nullptr, nullptr, 0, {}, nullptr, 0},
        {"dossier à zéro en usage", Edition::De<TFrmEFactureAE3_TVA>(), true, false, 0, 0, "F", "0,00 €", nullptr, 0, {}, "Frais de dossier HT", 9},
        {"dossier TTC", Edition::De<TFrmEFactureAE3_TVA>(), false, false, 12, 0, "T", "10,00 €", nullptr, 0, {}, "Frais de dossier HT", 9},
        {"dossier HT", Edition::De<TFrmEFactureAE3_TVA>(), false, false, 12, 0, "F", "12,00 €", nullptr, 0, {}, "Frais de dossier HT", 9},
        {"dossier et port", Edition::De<TFrmEFactureAE3_TVA>(), false, false, 12, 6, "F", "12,00 €", "6,00 €", 77, Teinte, "Frais de dossier HT", 9},
        {"port seul en usage", Edition::De<TFrmEFactureAE3_TVA>(), false, true, 0, 0, "F", nullptr, "0,00 €", 51, Blanc, nullptr, 0},
        {"PDF avec TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), false, false, 12, 0, "F", "12,00 €", nullptr, 0, {}, " Frais de dossier HT", 9},
        {"sans TVA, dossier TTC tel quel", Edition::De<TFrmEFactureAE3>(), false, false, 12, 0, "T", "12,00 €", nullptr, 0, {}, "Frais de dossier",
            10},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Both settings are written on each pass, in either direction, because they outlive the
        // case and would otherwise leak into the next one.
        ParamGeneraux->SetFraisDossier(c.DrapeauDossier);
        ParamGeneraux->SetAppFraisPort(c.DrapeauPort);
        // The cases share one invoice, so the options row is updated when it exists; a plain
        // insert would add a second row or fail from the second case on.
        sql(QStringLiteral("UPDATE OR INSERT INTO FACTOPT (DF_NUM, DF_TYPE, DF_FRAIS_DOSSIER, DF_FRAIS_PORT, DF_TYPE_TVA_DOSSIER, DF_TYPE_TVA_PORT) "
                           "VALUES (:N, 'FA', :D, :P, '03', '03') MATCHING (DF_NUM, DF_TYPE)"),
            {{QStringLiteral("D"), c.Dossier}, {QStringLiteral("P"), c.Port}, {QStringLiteral("N"), NumRegroupe}});
        entete(QStringLiteral("FACTURER_TTC = :T"), {{QStringLiteral("T"), QString::fromLatin1(c.TTC)}});
        const auto e = imprimer(c.Creer);
        // The gross total is not at the same height with and without VAT, so the file fee is
        // checked relative to it.
        const int brut = boite(*e, "QrPdfTotalBrut").top();
        if (c.MontantDossier == nullptr) {
            EXPECT_FALSE(Imprime(*e, "QrPdfFraisDoss"));
            EXPECT_FALSE(Imprime(*e, "LblFraisDoss"));
        } else {
            EXPECT_EQ(texte(*e, "FraisDossier"), QString::fromUtf8(c.MontantDossier));
            // Always the first row under the gross total: white.
            EXPECT_EQ(boite(*e, "QrPdfFraisDoss").top(), brut + 26);
            EXPECT_EQ(boite(*e, "FraisDossier").top(), brut + 29);
            EXPECT_EQ(Imprime(*e, "QrPdfFraisDoss")->CouleurFond, Blanc);
            // Read without texte(), which would drop the leading blank the PDF member puts before
            // its caption.
            EXPECT_EQ(Imprime(*e, "LblFraisDoss")->Texte, QString::fromUtf8(c.LegendeDossier));
            EXPECT_EQ(Imprime(*e, "FraisDossier")->Police.pointSize(), c.Points);
        }
        if (c.MontantPort == nullptr) {
            EXPECT_FALSE(Imprime(*e, "QrPdfFraisPort"));
        } else {
            EXPECT_EQ(texte(*e, "FraisPort"), QString::fromUtf8(c.MontantPort));
            EXPECT_EQ(boite(*e, "QrPdfFraisPort").top(), c.HautPort);
            EXPECT_EQ(Imprime(*e, "QrPdfFraisPort")->CouleurFond, c.TeintePort);
        }
    }
}

// A discount of kind 'P' is a rate and shows it in the caption; 'M' is an amount and leaves the
// caption bare. The rate of 10 on 1 234,50 gives -123,45 €. At 5 % the result is 61,725, half a
// cent between two roundings, and those cases leave the amount unchecked.
TEST_F(Recap, TheGlobalDiscountRowTellsItsKindAndAmount)
{
    struct Cas {
        const char* Nom;
        Edition::TFabrique Creer;
        const char* Genre;
        double Valeur;
        const char* TTC;
        const char *Legende, *Montant; // null: not checked
        // Only the member without VAT fills this sentence, and the rate is recomputed from the
        // amount: 60 / 1 234,50 = 4,86 %.
        const char* Mention;
    } cas[] = {
        {"taux sur HT", Edition::De<TFrmEFactureAE3_TVA>(), "P", 5, "F", "Remise sur HT : 5,00 %", nullptr, ""},
        {"taux sur TTC", Edition::De<TFrmFacturesAE3_PDF_TVA>(), "P", 5, "T", "Remise sur TTC : 5,00 %", nullptr, ""},
        {"taux de 10 sur HT", Edition::De<TFrmEFactureAE3_TVA>(), "P", 10, "F", "Remise sur HT : 10,00 %", "-123,45 €", ""},
        {"montant avec TVA", Edition::De<TFrmEFactureAE3_TVA>(), "M", 60, "F", "Remise", "-60,00 €", ""},
        {"montant sans TVA", Edition::De<TFrmFacturesAE3_PDF>(), "M", 60, "F", "Remise", "-60,00 €", "Total avec remise 60,00 € soit (4,86 %)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The four columns are all rewritten on each pass, since the cases follow one another on
        // the same invoice. MNT_REMISE holds the amount for kind 'M' and goes back to 0 for a
        // rate.
        entete(QStringLiteral("DF_TYPE_REMISE = :G, DF_REMISE = :V, MNT_REMISE = :M, FACTURER_TTC = :T"),
            {{QStringLiteral("G"), QString::fromLatin1(c.Genre)}, {QStringLiteral("V"), c.Valeur},
                {QStringLiteral("M"), c.Genre[0] == 'M' ? c.Valeur : 0.0}, {QStringLiteral("T"), QString::fromLatin1(c.TTC)}});
        const auto e = imprimer(c.Creer);
        const bool tva = e->Membre.AvecTVA();
        // The place of the first row under the gross total: 51 with VAT, 59 without.
        const int sous = boite(*e, "QrPdfTotalBrut").top() + 26;
        EXPECT_EQ(texte(*e, "LblRemise"), QString::fromUtf8(c.Legende));
        if (c.Montant != nullptr) {
            EXPECT_EQ(texte(*e, "Remise"), QString::fromUtf8(c.Montant));
        }
        // The discount row, shape included, 3 lower than a row's place; white as the first row.
        for (const char* nom : {"QrPdfRemise", "LblRemise", "Remise"})
            EXPECT_EQ(boite(*e, nom).top(), sous + 3) << nom;
        EXPECT_EQ(Imprime(*e, "QrPdfRemise")->CouleurFond, Blanc);
        // Then the discounted total (with VAT), tinted, or the net of taxes (without).
        const char* suivante = tva ? "QrPdfMntHT" : "QrPdfMontantBrut";
        // The 3 extra units of the discount row are not carried over: the following row returns to
        // the regular step of 26.
        EXPECT_EQ(boite(*e, suivante).top(), sous + 26);
        EXPECT_EQ(Imprime(*e, suivante)->CouleurFond, Teinte);
        // Without VAT the net of taxes row appears only because something now separates it from
        // the gross total: 1 234,50 - 60 = 1 174,50, which is also the net to pay.
        if (!tva) {
            EXPECT_EQ(texte(*e, "LblTotalBrut"), QStringLiteral("Total net de taxes"));
            EXPECT_EQ(texte(*e, "MontantBrut"), QStringLiteral("1 174,50 €"));
            EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("1 174,50 €"));
        }
        const QRect net = boite(*e, "QrPdflblMntTotal");
        // The sentence is placed from the bottom of the net box. With VAT it is still among the
        // printed items but empty, so texte must give "" here and not the absent marker.
        EXPECT_EQ(boite(*e, "QrMentionRemise").top(), net.top() + net.height() + (tva ? 3 : 5));
        EXPECT_EQ(texte(*e, "QrMentionRemise"), QString::fromUtf8(c.Mention));
    }
}

// The VAT is computed after the discount: 1 234,50 less 10 % is 1 111,05, its VAT at 20 % is
// 222,21, and the two add up to 1 333,26.
TEST_F(Recap, TheDiscountedTotalAndItsVATFollowARateDiscount)
{
    entete(QStringLiteral("DF_TYPE_REMISE = 'P', DF_REMISE = 10"));
    const auto e = imprimer<TFrmEFactureAE3_TVA>();
    EXPECT_EQ(texte(*e, "LblMntHT"), QStringLiteral("Total HT remisé"));
    EXPECT_EQ(texte(*e, "MntHT"), QStringLiteral("1 111,05 €"));
    EXPECT_EQ(texte(*e, "MntTVA"), QStringLiteral("222,21 €"));
    EXPECT_EQ(texte(*e, "MontantBrut"), QStringLiteral("1 333,26 €"));
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("1 333,26 €"));
    // The gross total stays the lines' before the discount.
    EXPECT_EQ(texte(*e, "MontantTTC"), QStringLiteral("1 234,50 €"));
}

// Starting from 1 481,40 €, a payment of 120 leaves 1 361,40, a settled deposit of 36 leaves 1
// 445,40 and a credit note of 10 + 2 of VAT leaves 1 469,40. A deposit merely requested is shown
// but not deducted. A settled invoice has a net of zero and ignores the open credit note; a quote
// deducts it only when AVOIR_DEVIS is 'T'.
TEST_F(Recap, DepositsPaymentsAndCreditNotesLeadToTheNetToPay)
{
    struct Cas {
        const char* Nom;
        const char* Type;
        const char* Entete; // header assignments
        // When set, the deposit row is printed even with nothing to show. With an empty settlement
        // state this gives a requested deposit of 0,00 € although the header holds 50; without the
        // setting the row disappears.
        bool ImpAcompte;
        bool Paiement, AcompteRegle, Avoir;
        const char *LegendeAcompte, *Acompte; // null: no deposit row
        // The caption follows the situation: "Solde" once the invoice has been paid in part or in
        // full, "A payer" otherwise, even after a settled deposit or a credit note, and "Total"
        // for quotes and orders.
        const char *Net, *LegendeNet;
        const char* MontantAvoir; // null: no credit-note row
    } cas[] = {
        {"rien de réglé", "FA", "DF_REGLEE = 'F'", false, false, false, false, nullptr, nullptr, "1 481,40 €", "A payer", nullptr},
        {"soldée", "FA", "DF_REGLEE = 'T'", true, false, false, false, "Acompte versé", "0,00 €", "0,00 €", "Solde", nullptr},
        {"acompte demandé", "FA", "DF_REGLEE = 'F', DF_ACOMPTE = 50", false, false, false, false, "Acompte demandé", "50,00 €", "1 481,40 €",
            "A payer", nullptr},
        {"état de règlement vide", "FA", "DF_REGLEE = NULL, DF_ACOMPTE = 50", false, false, false, false, nullptr, nullptr, "1 481,40 €", "A payer",
            nullptr},
        {"état vide, acompte toujours imprimé", "FA", "DF_REGLEE = NULL, DF_ACOMPTE = 50", true, false, false, false, "Acompte demandé", "0,00 €",
            "1 481,40 €", "A payer", nullptr},
        {"réglée en partie", "FA", "DF_REGLEE = 'F'", false, true, false, false, nullptr, nullptr, "1 361,40 €", "Solde", nullptr},
        {"acompte réglé", "FA", "DF_REGLEE = 'F'", false, false, true, false, "Acompte versé", "36,00 €", "1 445,40 €", "A payer", nullptr},
        {"avoir déduit", "FA", "DF_REGLEE = 'F'", false, false, false, true, nullptr, nullptr, "1 469,40 €", "A payer", "12,00 €"},
        {"soldée, avoir non repris", "FA", "DF_REGLEE = 'T'", false, false, false, true, nullptr, nullptr, "0,00 €", "Solde", nullptr},
        {"devis et son acompte", "DV", "DF_ACOMPTE = 50", false, false, false, false, "Acompte demandé", "50,00 €", "1 481,40 €", "Total", nullptr},
        {"devis avec avoir", "DV", "AVOIR_DEVIS = 'T'", false, false, false, true, nullptr, nullptr, "1 469,40 €", "Total", "12,00 €"},
        {"devis sans ses avoirs", "DV", "AVOIR_DEVIS = 'F'", false, false, false, true, nullptr, nullptr, "1 481,40 €", "Total", nullptr},
        {"commande", "BC", "DF_ACOMPTE = 0", false, false, false, false, nullptr, nullptr, "1 481,40 €", "Total", nullptr},
    };
    int rang = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new number per case, FA-2024-00011 for the first, keeps receipts and deposits of one
        // case off the others. rang is incremented here and the inserts below reuse its new value,
        // so this line has to stay before them.
        const QString num = QStringLiteral("%1-2024-%2").arg(QString::fromLatin1(c.Type)).arg(10 + ++rang, 5, 10, QLatin1Char('0'));
        // The same totals as the fixture's invoice: 10 x 110 + 2 x 50 + 34,50 = 1 234,50 before
        // tax, and 10 x 132 + 2 x 60 + 41,40 = 1 481,40 with it.
        facture(num, QString::fromLatin1(c.Type),
            {{10, 110, 132, "03", "A", 0, "Services"}, {2, 50, 60, "03", "A", 0, "Biens"}, {1, 34.5, 41.4, "03", "A", 0, "Biens"}});
        sql(QStringLiteral("UPDATE FACTDEV SET ") + QString::fromLatin1(c.Entete) + QStringLiteral(" WHERE DF_NUM = :N"),
            {{QStringLiteral("N"), num}});
        ParamEdt->SetImpAcompte(c.ImpAcompte);
        if (c.Paiement)
            recette(num, rang, "FA", 120.0, 20.0);
        // A settled deposit takes two records: the deposit invoice, tied to this one by
        // DF_FACT_ASS, settled and not cancelled, and a receipt recorded under the deposit's own
        // number, not the invoice's.
        if (c.AcompteRegle) {
            const QString acompte = QStringLiteral("AC-2024-%1").arg(rang, 5, 10, QLatin1Char('0'));
            inserer(QStringLiteral("FACTACT"),
                {{QStringLiteral("DF_NUM"), acompte}, {QStringLiteral("DF_FACT_ASS"), num}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
                    {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}});
            recette(acompte, rang, "AC", 36.0, 6.0);
        }
        if (c.Avoir)
            inserer(QStringLiteral("CLI_AVOIR"),
                {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), QStringLiteral("AV-2024-00001")},
                    {QStringLiteral("DF_AVOIR"), QStringLiteral("AV-2024-00001")}, {QStringLiteral("MNT_AVOIR"), 10.0},
                    {QStringLiteral("MNT_AVOIR_TVA"), 2.0}, {QStringLiteral("DF_RBT"), QStringLiteral("F")}});
        const auto e = imprimer<TFrmEFactureAE3_TVA>(false, num, QString::fromLatin1(c.Type));
        if (c.LegendeAcompte == nullptr) {
            EXPECT_FALSE(Imprime(*e, "QrPdfAcompte"));
        } else {
            EXPECT_EQ(texte(*e, "LblAcompte"), QString::fromUtf8(c.LegendeAcompte));
            EXPECT_EQ(texte(*e, "Acompte"), QString::fromUtf8(c.Acompte));
        }
        if (c.MontantAvoir != nullptr) {
            // In spite of its prefix, this label carries the amount of the credit note, not its
            // caption.
            EXPECT_EQ(texte(*e, "LblMntAvoir"), QString::fromUtf8(c.MontantAvoir));
        } else {
            EXPECT_FALSE(Imprime(*e, "QrPdfAvoir"));
        }
        EXPECT_EQ(texte(*e, "NetAPayer"), QString::fromUtf8(c.Net));
        EXPECT_EQ(texte(*e, "LblNetAPayer"), QString::fromUtf8(c.LegendeNet));
        // The credit note is inserted for the client, without the number of the case's document,
        // so left in place it would be deducted from the following cases too; its fixed number
        // would also be inserted twice.
        sql(QStringLiteral("DELETE FROM RECETTE"));
        sql(QStringLiteral("DELETE FROM CLI_AVOIR"));
    }
}

// With VAT the setting alone decides: the row is printed at 0,00 € when nothing was received, and
// a payment without the setting does not bring it out. Without VAT it is the receipt that decides.
// A quote has no such row even when the setting is on.
TEST_F(Recap, TheSettledRowShowsWhatWasReceivedOnTheInvoiceItself)
{
    struct Cas {
        const char* Nom;
        Edition::TFabrique Creer;
        const char* Type;
        bool Drapeau, Paiement;
        const char* Regle; // null: no such row
    } cas[] = {
        {"avec TVA, payée, non demandé", Edition::De<TFrmEFactureAE3_TVA>(), "FA", false, true, nullptr},
        {"avec TVA, demandé, rien reçu", Edition::De<TFrmEFactureAE3_TVA>(), "FA", true, false, "0,00 €"},
        {"avec TVA, demandé et reçu", Edition::De<TFrmEFactureAE3_TVA>(), "FA", true, true, "120,00 €"},
        {"sans TVA, reçu sans demande", Edition::De<TFrmEFactureAE3>(), "FA", false, true, "120,00 €"},
        {"sans TVA, rien reçu", Edition::De<TFrmEFactureAE3>(), "FA", false, false, nullptr},
        {"devis, demandé", Edition::De<TFrmEFactureAE3_TVA>(), "DV", true, false, nullptr},
    };
    int rang = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Receipts are not deleted between the cases of this test; the separate numbers, from
        // 00031 up, keep the 120 received on one invoice from showing on the next.
        const QString num = QStringLiteral("%1-2024-%2").arg(QString::fromLatin1(c.Type)).arg(30 + ++rang, 5, 10, QLatin1Char('0'));
        facture(num, QString::fromLatin1(c.Type), {{10, 110, 132, "03", "A", 0, "Services"}, {2, 50, 60, "03", "A", 0, "Biens"}});
        ParamEdt->SetImpRglthorsacpt(c.Drapeau);
        if (c.Paiement)
            recette(num, rang, "FA", 120.0, 20.0);
        // Opened by hand because the overload of imprimer that takes a factory prints only the
        // fixture's invoice.
        ouvrirRegroupe(num, QString::fromLatin1(c.Type));
        const auto e = c.Creer(*this);
        preparer(*e);
        if (c.Regle == nullptr) {
            EXPECT_FALSE(Imprime(*e, "QrPdfReglement"));
        } else {
            EXPECT_EQ(texte(*e, "LblReglement"), QStringLiteral("Règlement hors Acompte"));
            EXPECT_EQ(texte(*e, "MntReglement"), QString::fromUtf8(c.Regle));
            // Right above the net box.
            EXPECT_EQ(boite(*e, "QrPdfReglement").top() + 26, boite(*e, "QrPdflblMntTotal").top());
        }
    }
}

TEST_F(Recap, AReverseChargeInvoiceShowsNeitherVATNorItsTotal)
{
    entete(QStringLiteral("AUTO_LIQUIDATION = 'T'"));
    const auto e = imprimer<TFrmEFactureAE3_TVA>();
    for (const char* absent : {"QrPdfMntTVA", "MntTVA", "QrPdfMontantBrut", "MontantBrut"})
        EXPECT_FALSE(Imprime(*e, absent)) << absent;
    // 51 is 25 + 26: with the VAT and TTC rows gone, the net box comes up right under the gross
    // total and no gap remains.
    EXPECT_EQ(boite(*e, "QrPdflblMntTotal").top(), 51);
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("1 481,40 €"));
}

// The frame starts 2 to the left of the row shapes (457 for 459, 477 for 479) and at the top of
// the recap. Its height is the top of the net box, 103 or 59, plus 31 for the box and 1 more, so
// it has to be sized after the rows are stacked.
TEST_F(Recap, TheFrameEnclosesTheTitleBarDownToTheNetBoxWhenTheLayoutAsksForIt)
{
    struct Cas {
        const char* Classe;
        Edition::TFabrique Creer;
        bool Cadre;
        // An empty rectangle stands for no frame, which is what boite must give when the layout
        // does not ask for one.
        QRect Attendu;
    } cas[] = {
        {"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), true, QRect(457, 0, 279, 103 + 31 + 1)},
        {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>(), true, QRect(477, 0, 279, 59 + 31 + 1)},
        {"TFrmEFactureAE3_TVA sans cadre", Edition::De<TFrmEFactureAE3_TVA>(), false, QRect()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe);
        ParamMEP->SetMEPRecap(c.Cadre);
        const auto e = imprimer(c.Creer);
        EXPECT_EQ(boite(*e, "QrShapeRecap"), c.Attendu);
    }
}

// Turns on both fees, the deposit and a discount, so that nine shapes are stacked in one recap,
// then lays the same member out a second time.
TEST_F(Recap, InBlackAndWhiteEveryRowAndTheNetBoxAreWhiteAndASecondPassPrintsTheSame)
{
    ParamGeneraux->SetFraisDossier(true);
    ParamGeneraux->SetAppFraisPort(true);
    ParamEdt->SetImpAcompte(true);
    entete(QStringLiteral("DF_TYPE_REMISE = 'P', DF_REMISE = 10"));
    const auto e = imprimer<TFrmEFactureAE3_TVA>(true);
    // Listed from top to bottom: hauts and boites below are read with the same index, so a row
    // added here needs its top in the same position there.
    const char* const formes[] = {"QrPdfTotalBrut", "QrPdfFraisDoss", "QrPdfFraisPort", "QrPdfRemise", "QrPdfMntHT", "QrPdfMntTVA",
        "QrPdfMontantBrut", "QrPdfAcompte", "QrPdflblMntTotal"};
    std::vector<QRect> boites;
    for (const char* nom : formes) {
        // The following lines dereference the item, so a missing one has to end the test rather
        // than just be reported.
        ASSERT_TRUE(Imprime(*e, nom)) << nom;
        EXPECT_EQ(Imprime(*e, nom)->CouleurFond, Blanc) << nom;
        boites.push_back(boite(*e, nom));
    }
    for (const char* nom : {"QRPDFShape8", "LblRecap"})
        EXPECT_EQ(Imprime(*e, nom)->CouleurFond, Blanc) << nom;
    // On the white net box the text must be black; a text colour chosen for the document's colour
    // could be unreadable there.
    for (const char* nom : {"LblRecap", "LblNetAPayer", "NetAPayer"}) {
        EXPECT_EQ(Imprime(*e, nom)->CouleurFond, Blanc) << nom;
        EXPECT_EQ(Imprime(*e, nom)->CouleurTexte, QColor(Qt::black)) << nom;
    }
    // Rows 26 apart from the gross total, the discount's 3 lower.
    const int hauts[] = {25, 51, 77, 106, 129, 155, 181, 207, 233};
    // The discount is the fourth row: 25 + 3 x 26 = 103, printed at 106. The fifth is at 129, that
    // is 25 + 4 x 26, so the offset has not been passed on.
    for (size_t i = 0; i < std::size(formes); ++i)
        EXPECT_EQ(boites[i].top(), hauts[i]) << formes[i];

    // The second pass works on items already moved by the first. Positions must be computed
    // afresh: any offset added to the current place, such as the discount's 3, would build up and
    // shift the boxes.
    preparer(*e);
    for (size_t i = 0; i < std::size(formes); ++i)
        EXPECT_EQ(boite(*e, formes[i]), boites[i]) << formes[i];
}

TEST_F(Recap, InColourTheNetBoxTakesTheDocumentColourAndTheRowsAlternate)
{
    ParamGeneraux->SetFraisDossier(true);
    ParamGeneraux->SetAppFraisPort(true);
    const auto e = imprimer<TFrmEFactureAE3_TVA>();
    // Pairs a row's shape with one of its texts, as both have a background of their own and must
    // agree. With two fees printed the VAT row comes fourth and is white, the TTC total fifth and
    // tinted.
    const std::tuple<const char*, const char*, QColor> teintes[]
        = {{"QrPdfTotalBrut", "MontantTTC", Teinte}, {"QrPdfFraisDoss", "LblFraisDoss", Blanc}, {"QrPdfFraisPort", "FraisPort", Teinte},
            {"QrPdfMntTVA", "LblTotTVA", Blanc}, {"QrPdfMontantBrut", "MontantBrut", Teinte}};
    for (const auto& [forme, etiquette, teinte] : teintes) {
        EXPECT_EQ(Imprime(*e, forme)->CouleurFond, teinte) << forme;
        EXPECT_EQ(Imprime(*e, etiquette)->CouleurFond, teinte) << etiquette;
    }
    EXPECT_EQ(Imprime(*e, "QrPdflblMntTotal")->CouleurFond, CouleurQt(e->CouleurDocument));
    // The text colour is derived from the background, so the expected value is computed from the
    // document's colour by the same function rather than fixed.
    EXPECT_EQ(Imprime(*e, "NetAPayer")->CouleurTexte, CouleurQt(CouleurTexteSurFond(e->CouleurDocument)));
}

} // namespace
