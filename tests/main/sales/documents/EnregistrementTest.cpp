// The save of the entry screen: its refusals in their order with nothing written, the number a
// new document gets once, the stored lines and interventions, the deposit against the total, a
// quote accepted or refused saved again, a new customer written with the document; and the
// finalising that validates and posts after it.
#include "FacturesFixture.h"

#include "EvenementsCoupes.h"
#include "Globales.h"
#include "MessagesSousVerrou.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "UStdCom1Fiche.h"

namespace {

using Kind = ScriptedMessages::Kind;

// Drives the module md directly, without a real entry screen: saisie and liste take the place of
// the two views and record what the module asks of them, such as redisplays, closings and focus. A
// test fills the working set, runs the save or the finalising through ExecuterCommande, then
// compares the messages and the stored rows.
struct Enregistrement : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        // A fatal failure in the base SetUp does not stop this one, and md is used just below.
        if (HasFatalFailure())
            return;
        prefixes();
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
        // The views are attached to this instance of the module. A test that calls nouveauModule()
        // and needs the entry view afterwards has to attach it again.
        md->VueSaisie = &saisie;
        md->VueListe = &liste;
    }

    // The reference belongs to the current md, so it is fetched at each use rather than kept
    // across a nouveauModule().
    TField& champ(const char* nom) { return md->TblFactures.FieldByName(QString::fromLatin1(nom)); }
    // Reads or writes whichever line is current, so the position of the cursor decides what it
    // touches.
    TField& ligneCourante(const char* nom) { return md->CdsLigFactAff.FieldByName(QString::fromLatin1(nom)); }
    int compte(const QString& select) { return valeur(select).toInt(); }
    // The postcode table knows 75001 PARIS, canton 5.
    void paris()
    {
        // MATCHING makes the statement repeatable: an existing 75001 PARIS row is updated instead
        // of being doubled.
        sql(QStringLiteral("UPDATE OR INSERT INTO CODE_POSTAUX (CODE_POSTAL, VILLE, CODE_CANTON, LATITUDE, LONGITUDE) "
                           "VALUES ('75001', 'PARIS', 5, '48.86', '2.34') MATCHING (CODE_POSTAL, VILLE)"));
    }

    // A new document of the kind for the customer CL00001, with one line per price excluding VAT.
    void nouveau(const QString& Type, std::initializer_list<double> Prix = {100})
    {
        // The kind comes first, then the customer, then the lines. By default there is a single
        // line, quantity 1 at 100.
        nouveauDocument(Type);
        champ("CLI_CODE").SetAsString(QStringLiteral("CL00001"));
        champ("COD_CIV").SetAsString(QStringLiteral("PP"));
        champ("CLI_RAISOC").SetAsString(QStringLiteral("Durand"));
        for (double prix : Prix)
            ajouterLigne(1, prix);
    }
    // Every working line takes that sales account (none: the line has none).
    void comptes(const QString& Compte = QStringLiteral("7060300000"))
    {
        TClientDataSet& l = md->CdsLigFactAff;
        // Keeps the lines' BeforePost handler out for as long as this object lives, so that an
        // account can be set, or emptied, without the checks made when a user posts a line.
        const TEvenementCoupe avant(l.BeforePost);
        // The loop moves the cursor to the end and does not bring it back. A test that depends on
        // the current line sets RecNo after calling this.
        for (l.First(); !l.Eof(); l.Next()) {
            l.Edit();
            ligneCourante("CODE_COMPTA").SetAsString(Compte);
            l.Post();
        }
    }
    bool enregistrer()
    {
        // Keeps the assertions to the messages of this one save. Answers scripted before the call
        // are still used, which is why tests can call messages.answer() first.
        messages.clear();
        // The result is false when the command was refused or abandoned and true when it ran to
        // its end.
        return ExecuterCommande([&] { md->EnregistrerDocument(); });
    }
    bool finaliser()
    {
        // Cleared for the same reason as in enregistrer().
        messages.clear();
        return ExecuterCommande([&] { md->FinaliserDocument(); });
    }
    // Nothing of a document reached the database.
    void rienEcrit()
    {
        // Looks at the header, the lines and the interventions. The customer table is not covered,
        // because the fixture puts CL00001 there; tests that may create a customer count it
        // themselves.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM FACTDEV")), 0);
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF")), 0);
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM INTERVENTIONS")), 0);
    }
};

} // namespace

TEST_F(Enregistrement, TheRefusalsComeInTheirOrderAndWriteNothing)
{
    assujetti(QDate(2026, 1, 1));
    nouveauDocument(QStringLiteral("FA"));
    ajouterLigne(1, 10);
    // The braces pass an empty account, not the default argument, so the line ends up without one.
    comptes({});
    // Outside the year 2026 that the expected refusal names. With the missing customer, the
    // discount and the missing account, four faults are present at once, and their order of
    // detection is what is tested.
    champ("DF_DATE").SetAsDateTime(QDateTime(QDate(2027, 1, 5), QTime()));
    // 10.01 off a document of 10.00.
    champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("M"));
    champ("DF_REMISE").SetAsFloat(10.01);

    // Entry i removes the cause of refusal i and nothing else. The next save must then stop on
    // fault i + 1, so this list and refus have to keep the same order.
    const std::function<void()> corrections[] = {
        [&] {
            champ("COD_CIV").SetAsString(QStringLiteral("PP"));
            champ("CLI_RAISOC").SetAsString(QStringLiteral("Durand"));
            champ("CLI_CODE").SetAsString(QStringLiteral("CL00001"));
        },
        [&] { champ("DF_DATE").SetAsDateTime(QDateTime(Jour, QTime())); },
        [&] { champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("A")); },
        [&] { comptes(); },
    };
    const QStringList refus = {QStringLiteral("Vous devez sélectionner ou saisir les coordonnées de votre client"),
        QStringLiteral("La date de la facture doit être comprise entre le 01/01/2026 et le 31/12/2026 veuillez vérifier votre saisie"),
        QStringLiteral("Vous ne pouvez pas enregistrer un document avec un montant inférieur à 0.00 €, utilisez pour cela les avoirs de factures"),
        QStringLiteral("Vérifiez vos lignes de facture, certaines n'ont pas compte comptable renseigné")};
    for (int i = 0; i < refus.size(); ++i) {
        EXPECT_FALSE(enregistrer()) << i;
        // Exactly one message per save: the check stops at the first fault instead of listing them
        // together.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{refus[i]});
        rienEcrit();
        corrections[i]();
    }
    EXPECT_TRUE(enregistrer());
    EXPECT_EQ(messages.calls().size(), 0u);
    // The number is the first of the series, so the four refused saves used none up.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_NUM || ' ' || CLI_RAISOC FROM FACTDEV")), QStringLiteral("FA-2026-00001 Durand"));
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT DF_NUM || ' ' || DF_LIG || ' ' || CODE_COMPTA FROM LIGNE_DF")), QStringLiteral("FA-2026-00001 1 7060300000"));
    // The screen is shown again on the stored invoice.
    EXPECT_EQ(saisie.affichages, 1);
    // The header has left edit mode, and the flag on the next line tells that data has changed.
    EXPECT_EQ(md->TblFactures.State(), dsBrowse);
    EXPECT_TRUE(DonneesModifiees);
}

TEST_F(Enregistrement, AnInvoiceDatedBeforeTheLiabilityNeedsNoAccount)
{
    // The liability begins on 1 April 2026, after the date of the invoice, so the missing account
    // that blocks other invoices is accepted.
    assujetti(QDate(2026, 4, 1));
    nouveau(QStringLiteral("FA"));
    comptes({});
    EXPECT_TRUE(enregistrer());
    // COALESCE counts an account stored as NULL or as an empty string alike.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE COALESCE(CODE_COMPTA, '') = ''")), 1);
}

TEST_F(Enregistrement, AContractNamesItsOwnDateAndLinesInItsRefusals)
{
    assujetti(QDate(2026, 1, 1));
    // A contract is saved under its own current kind, set before the document is created.
    TypeDFCourant = QStringLiteral("CO");
    nouveau(QStringLiteral("CO"));
    comptes({});
    // An empty date gives the message that a date is required, not the one naming the bounds of
    // the year. It is reported before the missing account, which is present from the start.
    champ("DF_DATE").Clear();
    EXPECT_FALSE(enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La date du contrat est obligatoire")});
    champ("DF_DATE").SetAsDateTime(QDateTime(Jour, QTime()));
    EXPECT_FALSE(enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Vérifiez vos lignes du contrat, certaines n'ont pas compte comptable renseigné")});
    // Two refusals have gone by, and the contract still gets number 00001 below.
    rienEcrit();
    comptes();
    EXPECT_TRUE(enregistrer());
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_NUM FROM FACTDEV")), QStringLiteral("CO-2026-00001"));
}

TEST_F(Enregistrement, AQuoteIsNumberedAtItsFirstSaveAndKeepsItsNumber)
{
    TypeDFCourant = QStringLiteral("DV");
    nouveau(QStringLiteral("DV"));
    EXPECT_TRUE(enregistrer());
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_NUM FROM FACTDEV")), QStringLiteral("DV-2026-00001"));
    // A quote is not shown again by the save.
    EXPECT_EQ(saisie.affichages, 0);

    // Works on the quote that was just saved, still loaded in the module, not on a new one.
    md->TblFactures.Edit();
    ajouterLigne(2, 30);
    EXPECT_TRUE(enregistrer());
    // The second save updated the header. A count of 2 would mean it had been inserted again.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM FACTDEV")), 1);
    // The subquery sorts the lines before LIST joins them. Both lines carry the final number,
    // including the one added after the first save.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_NUM || ' ' || DF_LIG, ', ') FROM (SELECT * FROM LIGNE_DF ORDER BY DF_LIG)")),
        QStringLiteral("DV-2026-00001 1, DV-2026-00001 2"));
    EXPECT_EQ(champ("DF_NUM").AsString(), QStringLiteral("DV-2026-00001"));
}

TEST_F(Enregistrement, ANewInvoiceRefusedAfterItsNumberingGivesItBackAndIsNumberedAgain)
{
    assujetti(QDate(2026, 1, 1));
    nouveau(QStringLiteral("FA"), {100, 50});
    // The missing account is found after the number has been drawn, which is what makes this
    // refusal a test of giving it back.
    comptes({});
    // Placed after comptes(), which moves the cursor. The second of the two lines is chosen so
    // that a return to the first one would be noticed.
    md->CdsLigFactAff.SetRecNo(2);
    EXPECT_FALSE(enregistrer());
    rienEcrit();
    // Header and current line are both back to the temporary number, so the working set can go
    // through a new save like an unsaved document.
    EXPECT_EQ(champ("DF_NUM").AsString(), NumTemporaire);
    EXPECT_EQ(ligneCourante("DF_NUM").AsString(), NumTemporaire);
    // The working set is where it was.
    EXPECT_EQ(md->CdsLigFactAff.RecNo(), 2);

    // The next save draws its number afresh, from the pattern of the day.
    sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT = 'XX-AAAA-'"));
    comptes();
    EXPECT_TRUE(enregistrer());
    EXPECT_EQ(messages.calls().size(), 0u);
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_NUM FROM FACTDEV")), QStringLiteral("XX-2026-00001"));
    // Both lines must have followed the header to the new number.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'XX-2026-00001'")), 2);
}

TEST_F(Enregistrement, AModifiedInvoiceReplacesItsStoredLines)
{
    document(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), {{1, 10, 12}, {2, 5, 6}, {3, 1, 1.2}},
        {{QStringLiteral("COD_CIV"), QStringLiteral("PP")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")}});
    ouvrirDocument(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"));
    md->TblFactures.Edit();
    {
        // The BeforeDelete handler is out within this block alone; the edit of the first line
        // below runs with the handlers in place.
        const TEvenementCoupe suppression(md->CdsLigFactAff.BeforeDelete);
        // Record numbers start at 1, so this is the third line, the one with quantity 3.
        md->CdsLigFactAff.SetRecNo(3);
        md->CdsLigFactAff.Delete();
    }
    md->CdsLigFactAff.First();
    md->CdsLigFactAff.Edit();
    ligneCourante("ARt_QTE").SetAsFloat(4);
    md->CdsLigFactAff.Post();
    EXPECT_TRUE(enregistrer());
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_LIG || ':' || CAST(ART_QTE AS INTEGER) || ':' || DF_SAUT_LG, ' ') FROM "
                                    "(SELECT * FROM LIGNE_DF ORDER BY DF_LIG)")),
        QStringLiteral("1:4:F 2:2:F"));
}

TEST_F(Enregistrement, ADepositAboveTheTotalIncludingVATIsRefusedWithTheFocusOnIt)
{
    // 80.00 excluding VAT, 96.00 with it.
    nouveau(QStringLiteral("FA"), {80});
    // One cent above the 96.00 of the total including VAT.
    champ("DF_ACOMPTE").SetAsFloat(96.01);
    EXPECT_FALSE(enregistrer());
    // This refusal is an information message, not an error, so it is looked for under Kind::Info.
    EXPECT_EQ(
        messages.textsOf(Kind::Info), QStringList{QStringLiteral("Le montant de l'acompte demandé est supérieur au montant total de la facture")});
    EXPECT_EQ(saisie.focus.last(), QStringLiteral("EdAcompte"));
    rienEcrit();

    // The bound is included: a deposit equal to the total is accepted.
    champ("DF_ACOMPTE").SetAsFloat(96);
    EXPECT_TRUE(enregistrer());
    // Compared in whole cents, which avoids the rounding of floating point amounts.
    EXPECT_EQ(cents(valeur(QStringLiteral("SELECT DF_ACOMPTE FROM FACTDEV")).toDouble()), 9600);
}

TEST_F(Enregistrement, AnAcceptedOrRefusedQuoteOrOrderSavedAgainAsksFirst)
{
    // On a quote or an order, DF_REGLEE stands for accepted and DF_ANNULEE for refused, as the
    // questions show. The same columns mean paid and cancelled on an invoice.
    const struct {
        const char* type;
        const char* drapeau;
        const char* question;
        const char* confirmation;
    } cas[] = {
        {"DV", "DF_REGLEE", "ATTENTION, ce devis a été accepté, si vous l'enregistrer de nouveau, celui-ci ne sera plus à l'état \"ACCEPTE\"",
            "Confirmez-vous l'enregistrement de ce devis ?"},
        {"DV", "DF_ANNULEE", "ATTENTION, ce devis a été refusé, si vous l'enregistrer de nouveau, celui-ci ne sera plus à l'état \"REFUSE\"",
            "Confirmez-vous l'enregistrement de ce devis ?"},
        {"BC", "DF_REGLEE",
            "ATTENTION, ce bon de commande a été accepté, si vous l'enregistrer de nouveau, celui-ci ne sera plus à l'état \"ACCEPTE\"",
            "Confirmez-vous l'enregistrement de ce bon de commande ?"},
        {"BC", "DF_ANNULEE",
            "ATTENTION, ce bon de commande a été refusé, si vous l'enregistrer de nouveau, celui-ci ne sera plus à l'état \"REFUSE\"",
            "Confirmez-vous l'enregistrement de ce bon de commande ?"},
    };
    int n = 0;
    for (const auto& c : cas) {
        // n runs through the four cases without restarting, giving DV-1, DV-2, BC-3 and BC-4.
        const QString num = QStringLiteral("%1-%2").arg(QLatin1String(c.type)).arg(++n);
        const QString drapeau = QString::fromLatin1(c.drapeau);
        document(num, QString::fromLatin1(c.type), {{1, 10, 12}},
            {{QStringLiteral("COD_CIV"), QStringLiteral("PP")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")},
                {drapeau, QStringLiteral("T")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), Jour},
                {QStringLiteral("DF_REF"), QStringLiteral("avant")}});
        // Sums up what a new save may change: reference, three flags and the date of the decision.
        // COALESCE matters, because a NULL date would otherwise turn the whole string into NULL.
        const auto etat = [&] {
            return valeur(QStringLiteral("SELECT DF_REF || DF_VALIDE || DF_REGLEE || DF_ANNULEE || COALESCE(CAST(DF_DATE_REGLEE AS DATE), '-') "
                                         "FROM FACTDEV WHERE DF_NUM = :N"),
                {{QStringLiteral("N"), num}})
                .toString();
        };
        const QString avant = etat();
        ouvrirDocument(num, QString::fromLatin1(c.type));
        md->TblFactures.Edit();
        champ("DF_REF").SetAsString(QStringLiteral("après"));

        // No: nothing stored, nothing said.
        messages.answer(false);
        EXPECT_FALSE(enregistrer()) << c.question;
        // A fatal check, because the next line reads the first call and would be out of range
        // without one.
        ASSERT_EQ(messages.calls().size(), 1u) << c.question;
        EXPECT_EQ(messages.calls()[0].texts.mid(0, 2), (QStringList{QString::fromUtf8(c.question), QString::fromUtf8(c.confirmation)}));
        // The stored row still has the reference "avant" and its flags, although the working copy
        // already holds "après".
        EXPECT_EQ(etat(), avant);

        // Yes: open again, the status line hidden.
        messages.answer(true);
        // Emptied so that the visibility read below comes from this second save and not from the
        // opening of the document.
        saisie.visibles.clear();
        EXPECT_TRUE(enregistrer()) << c.question;
        // The new reference, the three flags back to F and no date. The validated flag is lifted
        // together with the acceptance or refusal.
        EXPECT_EQ(etat(), QStringLiteral("aprèsFFF-")) << c.question;
        EXPECT_EQ(saisie.visibles[QStringLiteral("LblAnnulation")], false);
    }
}

TEST_F(Enregistrement, TheInterventionsOfAPersonalServicesLineAreCheckedThenStored)
{
    const QDate mars1(2026, 3, 1), mars31(2026, 3, 31);
    // One case per rule. Either refus is set and nothing may be stored, or stocke is set and gives
    // the expected row; the other pointer is null.
    struct Cas {
        const char* nom;
        const char* facturation;
        double quantite;
        bool intervention;
        const char* intervenant;
        QDate debut, fin;
        double duree;
        const char* refus; // none: stored
        const char* stocke; // the stored intervention
    };
    // "D" needs a single date, taken from fin, and stores it as both start and end. "M" needs a
    // start strictly before the end. A duration is required at quantity 2 but not at quantity 0.
    // By period, a duration of 1 on a line of quantity 3 is stored as 3.00, whereas by date 1.5 at
    // quantity 2 stays 1.50.
    const Cas cas[] = {
        {"no worker", "D", 2, true, "", {}, mars1, 2, "La sélection d'un intervenant est obligatoire, veuillez vérifier votre saisie", nullptr},
        {"no date", "D", 2, true, "IN00001", {}, {}, 2, "La date de prestation est obligatoire, veuillez vérifier votre saisie", nullptr},
        {"no start", "M", 2, true, "IN00001", {}, mars31, 2, "La date de début de période est obligatoire, veuillez vérifier votre saisie", nullptr},
        {"no end", "M", 2, true, "IN00001", mars1, {}, 2, "La date de fin de période est obligatoire, veuillez vérifier votre saisie", nullptr},
        {"end before start", "M", 2, true, "IN00001", mars31, mars1, 2,
            "La date de début de prestation ne peut être supérieure à la date de fin de prestation", nullptr},
        {"same day", "M", 2, true, "IN00001", mars1, mars1, 2, "La date de début de prestation ne peut être égale à la date de fin de prestation",
            nullptr},
        {"no duration", "D", 2, true, "IN00001", {}, mars1, 0, "La durée de l'intervention est obligatoire, veuillez vérifier votre saisie", nullptr},
        {"no intervention", "D", 2, false, "", {}, {}, 0, "Vous devez saisir un intervenant pour la prestation avec le code article : MENAGE",
            nullptr},
        {"quantity 0 without duration", "D", 0, true, "IN00001", {}, mars1, 0, nullptr, "IN00001 2026-03-01 2026-03-01 F 0.00"},
        {"by date", "D", 2, true, "IN00001", {}, mars1, 1.5, nullptr, "IN00001 2026-03-01 2026-03-01 F 1.50"},
        {"by period", "M", 3, true, "IN00001", mars1, mars31, 1, nullptr, "IN00001 2026-03-01 2026-03-31 T 3.00"},
    };
    for (const Cas& c : cas) {
        // Each case starts from a new module, so that a refused working set is not carried into
        // the next one.
        nouveauModule();
        nouveau(QStringLiteral("FA"), {10});
        // The service line comes second, after an ordinary line at 10, which lets the test check
        // where the cursor ends up.
        ajouterLigne(c.quantite, 20);
        TClientDataSet& l = md->CdsLigFactAff;
        {
            const TEvenementCoupe avant(l.BeforePost);
            // The validator of ART_CODE is cut as well, since writing the code would otherwise run
            // the handling of an article being chosen. The fields of the service are set by hand
            // instead.
            const TValidateursCoupes article(l, {"ART_CODE"});
            l.Edit();
            ligneCourante("ART_CODE").SetAsString(QStringLiteral("MENAGE"));
            ligneCourante("SERV_PERS").SetAsString(QStringLiteral("T"));
            ligneCourante("SP_TYPE_FACTURATION").SetAsString(QString::fromLatin1(c.facturation));
            l.Post();
        }
        if (c.intervention) {
            TClientDataSet& i = md->CdsInterventions;
            // With OnNewRecord cut, the new intervention does not get its keys by itself; the loop
            // below copies them from the current line.
            const TEvenementCoupe nouvelle(i.OnNewRecord);
            const TValidateursCoupes dates(i, {"DATE_PRESTA", "DATE_PRESTA_DEBUT"});
            i.Append();
            // These four values tie the intervention to its line. They are read before the cursor
            // moves away from the service line.
            for (const char* cle : {"DF_NUM", "DF_TYPE", "DF_LIG", "ART_CODE"})
                i.FieldByName(QString::fromLatin1(cle)).SetValue(ligneCourante(cle).Value());
            i.FieldByName(QStringLiteral("INT_CODE")).SetAsString(QString::fromLatin1(c.intervenant));
            i.FieldByName(QStringLiteral("UNIT_J_H")).SetAsInteger(0);
            // A date left out of the case stays null in the row, as if the user had not filled it
            // in.
            if (c.debut.isValid())
                i.FieldByName(QStringLiteral("DATE_PRESTA_DEBUT")).SetAsDateTime(QDateTime(c.debut, QTime()));
            if (c.fin.isValid())
                i.FieldByName(QStringLiteral("DATE_PRESTA")).SetAsDateTime(QDateTime(c.fin, QTime()));
            i.FieldByName(QStringLiteral("INT_DUREE")).SetAsFloat(c.duree);
            i.Post();
        }
        l.SetRecNo(1);
        EXPECT_EQ(enregistrer(), c.refus == nullptr) << c.nom;
        if (c.refus) {
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.refus)}) << c.nom;
            EXPECT_EQ(l.RecNo(), 1) << c.nom;
            rienEcrit();
            // A refused case has stored nothing, so there is nothing to compare or delete.
            continue;
        }
        // The join on number, type and line shows that the intervention received the final number
        // together with its line; one left with the temporary number would give no row.
        EXPECT_EQ(valeur(QStringLiteral("SELECT I.INT_CODE || ' ' || CAST(I.DATE_PRESTA_DEBUT AS DATE) || ' ' || CAST(I.DATE_PRESTA AS DATE) || ' ' "
                                        "|| I.SP_FACTURATION_MENS || ' ' || CAST(I.INT_DUREE AS NUMERIC(9,2)) FROM INTERVENTIONS I "
                                        "JOIN LIGNE_DF L ON L.DF_NUM = I.DF_NUM AND L.DF_TYPE = I.DF_TYPE AND L.DF_LIG = I.DF_LIG "
                                        "WHERE L.ART_CODE = 'MENAGE'")),
            QString::fromLatin1(c.stocke))
            << c.nom;
        // Interventions and lines go before the header they belong to. Emptying the tables also
        // lets rienEcrit() hold for any later refused case.
        for (const char* table : {"INTERVENTIONS", "LIGNE_DF", "FACTDEV"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

TEST_F(Enregistrement, ANewCustomerIsWrittenWithTheDocumentUnderTheCodeItCarries)
{
    paris();
    nouveau(QStringLiteral("FA"));
    // The customer code is null, which makes this a new customer. The main address, 99999
    // NULLE-PART, is not in the postcode table while the billing address in Paris is, so that both
    // outcomes are seen in one save.
    const ParametresSql adresse = {{QStringLiteral("CLI_CODE"), QString()}, {QStringLiteral("COD_CIV"), QStringLiteral("SARL")},
        {QStringLiteral("CLI_RAISOC"), QStringLiteral("Nouvelle SARL")}, {QStringLiteral("CIVILITE"), 0},
        {QStringLiteral("CLI_ADR1"), QStringLiteral("")}, {QStringLiteral("CLI_LIEU_DIT"), QStringLiteral("  ")},
        {QStringLiteral("CLI_CP"), QStringLiteral("99999")}, {QStringLiteral("CLI_VILLE"), QStringLiteral("NULLE-PART")},
        {QStringLiteral("CLI_PAYS"), QStringLiteral("France")}, {QStringLiteral("CLI_ADR_FACT"), 1},
        {QStringLiteral("CLI_ADR1_FACT"), QStringLiteral("2 rue de Rivoli")}, {QStringLiteral("CLI_CP_FACT"), QStringLiteral("75001")},
        {QStringLiteral("CLI_VILLE_FACT"), QStringLiteral("PARIS")}};
    for (const auto& [nom, v] : adresse)
        md->TblFactures.FieldByName(nom).SetValue(v);
    // The SIRET and VAT numbers travel through members of the module instead of fields of the
    // document.
    md->SiretNouveauClient = QStringLiteral("12345678900011");
    md->TvaIntraNouveauClient = QStringLiteral("FR12345678901");
    {
        TClientDataSet& contacts = md->CdsContactCli;
        const TEvenementCoupe avant(contacts.BeforePost);
        // The repeated contact is deliberate: three are entered and two are expected in the
        // customer's contacts.
        for (const char* nom : {"Mme Martin", "M. Petit", "Mme Martin"}) {
            contacts.Append();
            contacts.FieldByName(QStringLiteral("CLI_INTERLOCUTEUR")).SetAsString(QString::fromLatin1(nom));
            contacts.FieldByName(QStringLiteral("CLI_MAIL")).SetAsString(QStringLiteral("contact@exemple.fr"));
            contacts.Post();
        }
    }

    // A refusal of the header's post leaves the customer unwritten too.
    champ("DF_DATE_ECHEANCE").Clear();
    EXPECT_FALSE(enregistrer());
    // The one customer is the fixture's CL00001. Two would mean that a customer had been left
    // behind without its document.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM CLIENT")), 1);
    rienEcrit();

    champ("DF_DATE_ECHEANCE").SetAsDateTime(QDateTime(Jour, QTime()));
    EXPECT_TRUE(enregistrer());
    // The code was not known beforehand, so it is taken from the saved document and then used to
    // find the customer's rows.
    const QString code = valeur(QStringLiteral("SELECT CLI_CODE FROM FACTDEV")).toString();
    EXPECT_FALSE(code.isEmpty());
    EXPECT_NE(code, QStringLiteral("CL00001"));
    EXPECT_TRUE(md->InsertionClient);
    const ParametresSql cle = {{QStringLiteral("C"), code}};
    // In order: name, legal form, civility 0, active T, both registration numbers, 1 for a
    // separate billing address, and discount 0.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_RAISOC || ' ' || COD_CIV || ' ' || CIVILITE || ' ' || ACTIF || ' ' || SIRET || ' ' || NUM_TVA_INTRA "
                                    "|| ' ' || CLI_ADR_FACT || ' ' || CAST(CLI_REMISE AS INTEGER) FROM CLIENT WHERE CLI_CODE = :C"),
                  cle),
        QStringLiteral("Nouvelle SARL SARL 0 T 12345678900011 FR12345678901 1 0"));
    // A telephone row is created even though no number was entered.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLI_TEL WHERE CLI_CODE = :C AND COALESCE(CLI_TEL_FIXE, '') = ''"), cle).toInt(), 1);
    // The unknown town is written to both tables marked unknown and forced, with canton,
    // coordinates and distance at 0 and no travel time calculated.
    for (const char* table : {"CLI_ADR_SIEGE", "CLI_ADR"})
        EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_CP || ' ' || CLI_VILLE || ' ' || ADR_INCONNUE || ' ' || ADR_FORCEE || ' ' || CODE_CANTON || ' ' "
                                        "|| CLI_LAT || ' ' || CLI_LONG || ' ' || CAST(CLI_KMS AS INTEGER) || ' ' || CLI_TEMPS_TRAJET FROM %1 "
                                        "WHERE CLI_CODE = :C")
                             .arg(QLatin1String(table)),
                      cle),
            QStringLiteral("99999 NULLE-PART T T 0 0 0 0 Non Calculé"))
            << table;
    // The billing address is in the postcode table, so neither flag is raised, independently of
    // the main address.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_ADR1_FACT || ' ' || CLI_CP_FACT || ' ' || CLI_VILLE_FACT || ' ' || ADR_INCONNUE || ' ' || ADR_FORCEE "
                                    "FROM CLI_ADR_FACT WHERE CLI_CODE = :C"),
                  cle),
        QStringLiteral("2 rue de Rivoli 75001 PARIS F F"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CLI_INTERLOCUTEUR, ', ') FROM (SELECT * FROM CONTACT_CLIENT WHERE CLI_CODE = :C ORDER BY "
                                    "CLI_INTERLOCUTEUR)"),
                  cle),
        QStringLiteral("M. Petit, Mme Martin"));
}

TEST_F(Enregistrement, ANewCustomerWithoutABillingAddressIsBilledAtItsAddress)
{
    paris();
    nouveau(QStringLiteral("FA"));
    // The code INCONNU has no row in CLIENT, so a filled but unknown code also leads to a new
    // customer. CLI_ADR_FACT at 0 says that there is no separate billing address.
    for (const auto& [nom, v] :
        ParametresSql{{QStringLiteral("CLI_CODE"), QStringLiteral("INCONNU")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Petit")},
            {QStringLiteral("CLI_ADR1"), QStringLiteral("3 rue du Louvre")}, {QStringLiteral("CLI_CP"), QStringLiteral("75001")},
            {QStringLiteral("CLI_VILLE"), QStringLiteral("PARIS")}, {QStringLiteral("CLI_ADR_FACT"), 0}})
        md->TblFactures.FieldByName(nom).SetValue(v);
    EXPECT_TRUE(enregistrer());
    const ParametresSql cle = {{QStringLiteral("C"), valeur(QStringLiteral("SELECT CLI_CODE FROM FACTDEV"))}};
    // "FF5 48.86 2.34" means neither unknown nor forced, with the canton and coordinates that
    // paris() put in the postcode table.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ADR_INCONNUE || ADR_FORCEE || CODE_CANTON || ' ' || CLI_LAT || ' ' || CLI_LONG FROM CLI_ADR_SIEGE "
                                    "WHERE CLI_CODE = :C"),
                  cle),
        QStringLiteral("FF5 48.86 2.34"));
    // The billing row exists all the same and repeats the main address, with its flags.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_ADR1_FACT || ' ' || CLI_CP_FACT || ' ' || ADR_INCONNUE || ADR_FORCEE FROM CLI_ADR_FACT "
                                    "WHERE CLI_CODE = :C"),
                  cle),
        QStringLiteral("3 rue du Louvre 75001 FF"));
}

TEST_F(Enregistrement, ACancelledCustomerCodeEndsTheSaveWithNothingWritten)
{
    // Customer codes are now typed by hand, so an empty code opens the window where the user
    // enters it.
    ParamGeneraux->SetSaiManCLICode(true);
    nouveau(QStringLiteral("FA"));
    champ("CLI_CODE").SetAsString(QString());
    // Closing the window without a code is the cancellation; it has to be queued before the save
    // that opens the window.
    OnNextModal(QStringLiteral("FrmSaiCodClient"), [](QWidget* fenetre) { fenetre->close(); });
    EXPECT_FALSE(enregistrer());
    rienEcrit();
    // Just CL00001: the new customer is given up along with the document.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM CLIENT")), 1);
    // The user cancelled of their own accord, so the save ends without a message.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Enregistrement, NoWindowWaitsForTheUserWhileTheSaveHoldsItsSeries)
{
    // A deposit above the total is told before the number is drawn.
    {
        // Records, for each message shown, whether a transaction was open at that moment. Its
        // scope ends with the block, and the following part goes back to the usual messages.
        MessagesSousVerrou vus;
        nouveau(QStringLiteral("FA"), {80});
        champ("DF_ACOMPTE").SetAsFloat(96.01);
        EXPECT_FALSE(ExecuterCommande([&] { md->EnregistrerDocument(); }));
        // A single message, shown while no transaction was open.
        EXPECT_EQ(vus.sousVerrou, QList<bool>{false});
        rienEcrit();
    }
    // A new customer's code is typed before it too.
    nouveauModule();
    // The new module starts without the entry view, which the save needs to show the invoice
    // again.
    md->VueSaisie = &saisie;
    ParamGeneraux->SetSaiManCLICode(true);
    ParamGeneraux->SetPrefCLINb(7);
    nouveau(QStringLiteral("FA"));
    champ("CLI_CODE").SetAsString(QString());
    // Starts true, so the check below fails if the code window never opens and the value is never
    // written.
    bool sousVerrou = true;
    OnNextModal(QStringLiteral("FrmSaiCodClient"), [&sousVerrou](QWidget* fenetre) {
        // Read while the window waits for the user. An open transaction here would hold the series
        // against the other workstations for as long as the typing lasts.
        sousVerrou = MdBaseFactDev->VaDovuzADO.InTransaction();
        TypeText(fenetre, QStringLiteral("EdCodeCli"), QStringLiteral("CL00002"));
        ClickButton(fenetre, QStringLiteral("BtnValider"));
    });
    EXPECT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    ExpectModalStepsDone();
    EXPECT_FALSE(sousVerrou);
    // The first number of the series goes to this invoice, as the refused one above stored
    // nothing.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_NUM || ' ' || CLI_CODE FROM FACTDEV")), QStringLiteral("FA-2026-00001 CL00002"));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM CLIENT WHERE CLI_CODE = 'CL00002'")), 1);

    // A number the pattern cannot give: its reason and the number typed by hand come once the
    // series is free.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_NUM = 'FA-2026-12B'"));
    nouveauModule();
    md->VueSaisie = &saisie;
    nouveau(QStringLiteral("FA"));
    MessagesSousVerrou vus;
    // Scripts the window for typing the number and has it note in sousVerrou whether a transaction
    // was open.
    SaisirNumero(sousVerrou, QStringLiteral("FA-MAIN-1"));
    // Called directly instead of through enregistrer(), because the messages of this part are
    // collected by vus.
    EXPECT_TRUE(ExecuterCommande([&] { md->EnregistrerDocument(); }));
    ExpectModalStepsDone();
    // The reason is given once, and the save then goes on with the number typed by hand instead of
    // failing.
    EXPECT_EQ(vus.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Calcul impossible du numéro de facture, vous allez être redirigé vers la "
                                   "saisie manuelle du numéro de facture")});
    EXPECT_EQ(vus.sousVerrou, QList<bool>{false});
    EXPECT_FALSE(sousVerrou);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM = 'FA-MAIN-1'")), 1);
}

TEST_F(Enregistrement, DecliningTheVATReturnConfirmationLeavesTheInvoiceSavedNotValidated)
{
    // A declared VAT return covers March 2026, the period in which the invoice would be validated,
    // and this is what triggers the extra confirmation.
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2026, 3, 1)}, {QStringLiteral("DATE_FIN"), QDate(2026, 3, 31)},
            {QStringLiteral("ETAT"), QStringLiteral("Déclarée")}});
    nouveau(QStringLiteral("FA"));
    messages.answer(false);
    // True although the validation was declined: the save before it succeeded, and stopping there
    // is not a failure.
    EXPECT_TRUE(finaliser());
    EXPECT_EQ(messages.callsOf(Kind::ConfValidationTVA).size(), 1u);
    // The usual question on validation is not reached once the VAT confirmation has been declined.
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_NUM || ' ' || DF_VALIDE FROM FACTDEV")), QStringLiteral("FA-2026-00001 F"));
    // The screen stays open on the invoice, which is numbered but still a draft.
    EXPECT_EQ(saisie.fermetures, 0);
}

TEST_F(Enregistrement, AFinalisedInvoiceIsNumberedValidatedAndPostedWithItsManualDepositsOnly)
{
    assujetti(QDate(2020, 1, 1));
    // Two deposits identical but for their number and CREATION, "M" and "A". They are attached in
    // advance to FA-2026-00001, the number the invoice will get as the first of its series. Their
    // amounts agree: 10.0 plus 2.0 of VAT makes 12.0.
    for (const auto& [numero, creation] : {std::pair{"AC-1", "M"}, std::pair{"AC-2", "A"}})
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), QString::fromLatin1(numero)}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 12.0},
                {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 12.0}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 0.0},
                {QStringLiteral("DF_MONTANT_TVA"), 2.0}, {QStringLiteral("DF_MONTANT_HT"), 10.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-2026-00001")},
                {QStringLiteral("CREATION"), QString::fromLatin1(creation)}});
    nouveau(QStringLiteral("FA"));
    comptes();
    // The list is restricted, so the invoice leaves it once validated; this is what leads to the
    // closing checked at the end.
    liste.toutes = false;
    messages.answer(true); // the validation
    dateValidation(Jour);
    EXPECT_TRUE(finaliser());
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT DF_NUM || ' ' || DF_VALIDE || ' ' || TRANSFERT_COMPTA FROM FACTDEV")), QStringLiteral("FA-2026-00001 T T"));
    // The flag on the invoice is not enough: entries must exist in the posting table under its
    // number.
    EXPECT_GT(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'FA-2026-00001'")), 0);
    // AC-1, of CREATION "M", is posted along with the invoice, while AC-2, of CREATION "A", keeps
    // its F.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_NUM || ' ' || TRANSFERT_COMPTA, ', ') FROM (SELECT * FROM FACTACT ORDER BY DF_NUM)")),
        QStringLiteral("AC-1 T, AC-2 F"));
    // The list shows only what is to validate: the screen closes.
    EXPECT_EQ(saisie.fermetures, 1);
    EXPECT_TRUE(md->ModeVisualisation);
}

TEST_F(Enregistrement, AFinalisedContractIsValidatedNotPostedAndShownAgain)
{
    // The liability covers the date here too, so the missing posting comes from the kind of
    // document and not from its date.
    assujetti(QDate(2020, 1, 1));
    TypeDFCourant = QStringLiteral("CO");
    nouveau(QStringLiteral("CO"));
    comptes();
    messages.answer(true);
    dateValidation(Jour);
    EXPECT_TRUE(finaliser());
    // The contract has its own wording, and this is the one question asked.
    EXPECT_EQ(
        messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("ATTENTION, si vous validez ce contrat, celui-ci ne sera plus modifiable")});
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT DF_NUM || ' ' || DF_VALIDE || ' ' || TRANSFERT_COMPTA FROM FACTDEV")), QStringLiteral("CO-2026-00001 T F"));
    // Nothing in the posting table, in agreement with the F left on the contract.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 0);
    // Unlike the invoice validated from a restricted list, the contract is shown again and its
    // screen is not closed.
    EXPECT_EQ(saisie.affichages, 1);
    EXPECT_EQ(saisie.fermetures, 0);
}
