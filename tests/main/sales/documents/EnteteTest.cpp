// The header of a sales document: its defaults when it is created, the checks before it is
// written, the one transaction that writes it with everything the document holds, its deletion.
#include "FacturesFixture.h"

#include "AutrePoste.h"
#include "FbClient.h"
#include "Globales.h"
#include "HtmlLabel.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "UStdCom1Fiche.h"

namespace {

using Kind = ScriptedMessages::Kind;

// Fixture for the header tests below. A test puts a document in entry on md->TblFactures with
// nouveauDocument or ouvrirDocument, changes it through champ, saves it with poster, then reads
// the tables back with its own SQL. What the datasets hold and what the database stores are
// therefore checked apart, which matters because a refused save must leave the first intact and
// the second untouched.
struct Entete : Factures {
    void SetUp() override
    {
        // A save on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        Factures::SetUp();
    }
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    // Gives the live field of the current header row, not a copy: after a Cancel or a reopening,
    // the same call reads whatever row is current then.
    TField& champ(const char* nom) { return md->TblFactures.FieldByName(QString::fromLatin1(nom)); }
    QDate date(const char* nom) { return champ(nom).AsDateTime().date(); }
    // Counts rows in the table itself, so a header still being inserted in TblFactures does not
    // count until its post has succeeded.
    int documents(const char* type)
    {
        return valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = :T"), {{QStringLiteral("T"), QString::fromLatin1(type)}}).toInt();
    }
    // One line stored with the document being entered, as the save hands the working set over.
    void ligneStockee()
    {
        // The key is taken from the header, so a document must already be in entry when this is
        // called. The parameters are set while the query is closed and take effect at Open.
        TSQuery& l = md->TblLigDF;
        l.Close();
        l.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
        l.ParamByName(QStringLiteral("DF_NUM")).SetValue(champ("DF_NUM").Value());
        l.ParamByName(QStringLiteral("DF_TYPE")).SetValue(champ("DF_TYPE").Value());
        l.Open();
        l.Append();
        for (const auto& [nom, v] : ParametresSql{{QStringLiteral("DF_NUM"), champ("DF_NUM").Value()},
                 {QStringLiteral("DF_TYPE"), champ("DF_TYPE").Value()}, {QStringLiteral("DF_LIG"), 1}, {QStringLiteral("DF_NB_LIG"), 1},
                 {QStringLiteral("ID_EXERCICE"), IdExerciceCourant}, {QStringLiteral("ART_QTE"), 1.0}, {QStringLiteral("ART_PU_HT"), 10.0}})
            l.FieldByName(nom).SetValue(v);
        // This post keeps the line in the dataset as a pending change. It reaches LIGNE_DF when
        // the header is posted, and a refused header leaves that table empty.
        l.Post();
    }
    // How a post of the header ended: "written", "refused" (silently, after its message) or the
    // text the error box showed.
    QString poster()
    {
        // Earlier messages are dropped, so after this call the list holds what this one post
        // showed. Tests that count error texts rely on it.
        messages.clear();
        bool abandon = false;
        // ExecuterCommande turns a failure into false, which does not tell a deliberate abort from
        // a database error. The inner catch records the abort in a flag.
        const bool fait = ExecuterCommande([&] {
            try {
                md->TblFactures.Post();
            } catch (const EAbort&) {
                abandon = true;
                // Rethrown so that ExecuterCommande still sees the command fail; swallowing it
                // here would report a refused post as written.
                throw;
            }
        });
        if (fait)
            return QStringLiteral("written");
        // Tested before the error texts, because a refusal also shows an error message and would
        // otherwise come back as that text.
        if (abandon)
            return QStringLiteral("refused");
        // What remains is a failure that was not an abort: the last error shown is returned, or
        // "?" if nothing was shown.
        const QStringList erreurs = messages.textsOf(Kind::Erreur);
        return erreurs.isEmpty() ? QStringLiteral("?") : erreurs.last();
    }
};

} // namespace

TEST_F(Entete, ANewInvoiceStartsAsADraftWithTheDefaultsOfTheKind)
{
    nouveauDocument(QStringLiteral("FA"));
    EXPECT_EQ(champ("DF_NUM").AsString(), QStringLiteral("NUM_TEMPORAIRE"));
    EXPECT_EQ(champ("DF_TYPE").AsString(), QStringLiteral("FA"));
    EXPECT_EQ(champ("DF_TYPE_REMISE").AsString(), QStringLiteral("A"));
    EXPECT_EQ(champ("TVA_NON_APPLIC").AsString(), QStringLiteral("T"));
    EXPECT_EQ(champ("AVOIR_DEVIS").AsString(), QStringLiteral("T"));
    EXPECT_EQ(champ("DF_VALIDE").AsString(), QStringLiteral("F"));
    EXPECT_EQ(champ("TRANSFERT_COMPTA").AsString(), QStringLiteral("F"));
    EXPECT_EQ(champ("ID_EXERCICE").AsInteger(), 1);
    // No member is held as 0 but displayed as empty text, so value and display are checked
    // separately.
    EXPECT_EQ(champ("NUM_ADHERENT").AsInteger(), 0);
    EXPECT_EQ(champ("NUM_ADHERENT").Text(), QString());
    EXPECT_EQ(date("DF_DATE"), Jour);
    EXPECT_EQ(date("DF_DATE_ECHEANCE"), Jour);
    EXPECT_TRUE(champ("DF_DATE_REGLEE").IsNull());
    EXPECT_EQ(champ("ENTITE_RAISOC").AsString(), QStringLiteral("Atelier Brenvo"));
}

TEST_F(Entete, AQuoteOrAnOrderIsDueAfterItsValidityEveryOtherKindToday)
{
    Prefixe->SetDureeValDevis(30);
    Prefixe->SetDureeValBdC(15);
    // The two validity settings differ, 30 and 15 days, so a mix-up between quote and order would
    // show. The other kinds expect 0 days, the day itself.
    for (const auto& [type, jours] : {std::pair{"DV", 30}, {"BC", 15}, {"FA", 0}, {"CO", 0}, {"AV", 0}}) {
        nouveauDocument(QString::fromLatin1(type));
        EXPECT_EQ(date("DF_DATE_ECHEANCE"), Jour.addDays(jours)) << type;
        md->TblFactures.Cancel();
    }
}

TEST_F(Entete, TheDateOfANewDocumentIsAskedWhenTheSettingsDoNotGiveToday)
{
    ParamGeneraux->SetDateFacture(false);
    QString libelle;
    // The step is registered before the document is created, because the dialog opens inside
    // nouveauDocument. The typed text is day/month/year: 20/02/2026 must give 20 February in the
    // header.
    OnNextModal(QStringLiteral("FrmNewDateFactures_2"), [&](QWidget* f) {
        libelle = Control<HtmlLabel>(f, QStringLiteral("LblDate"))->Html();
        TypeText(f, QStringLiteral("EdDateDebut"), QStringLiteral("20/02/2026"));
        ClickButton(f, QStringLiteral("BtnValider"));
    });
    nouveauDocument(QStringLiteral("DV"));
    // Confirms that the planned dialog really opened; its label and the date it passed on are
    // checked next.
    ExpectModalStepsDone();
    EXPECT_EQ(libelle, QStringLiteral("Date du devis"));
    EXPECT_EQ(date("DF_DATE"), QDate(2026, 2, 20));
    md->TblFactures.Cancel();
}

TEST_F(Entete, TheEntityOfANewDocumentIsTheOneChosenNeverAll)
{
    ParamGeneraux->SetMultiEntites(true);
    md->VueSaisie = &saisie;
    md->VueListe = &liste;
    nouveauDocument(QStringLiteral("FA"));
    EXPECT_EQ(champ("ENTITE_RAISOC").AsString(), QStringLiteral("Atelier Brenvo"));
    EXPECT_FALSE(saisie.EstCoche(QStringLiteral("CbxEntite")));
    EXPECT_EQ(saisie.actif(QStringLiteral("EdAideEntite")), 0);
    md->TblFactures.Cancel();

    // The list's choice now decides the entity, and the entry screen follows: the box is ticked
    // and the help button enabled, where the first document left the box unticked.
    liste.entite = QStringLiteral("Brenvo Boutique");
    nouveauDocument(QStringLiteral("FA"));
    EXPECT_EQ(champ("ENTITE_RAISOC").AsString(), QStringLiteral("Brenvo Boutique"));
    EXPECT_TRUE(saisie.EstCoche(QStringLiteral("CbxEntite")));
    EXPECT_EQ(saisie.actif(QStringLiteral("BtnAideEntite")), 1);
    md->TblFactures.Cancel();

    // With no list open, the main window's choice.
    md->VueListe = nullptr;
    // A third name, unlike the two used above, shows that the value comes from here and not from
    // an earlier choice.
    EntitePrincipale = QStringLiteral("Brenvo Atelier Sud");
    nouveauDocument(QStringLiteral("DV"));
    EXPECT_EQ(champ("ENTITE_RAISOC").AsString(), QStringLiteral("Brenvo Atelier Sud"));
}

TEST_F(Entete, AHeaderMissingWhatItsKindRequiresIsRefusedAndNothingIsWritten)
{
    // One header with one thing missing: ligne and echeance say what is present, message is the
    // exact text expected.
    struct Cas {
        const char* type;
        bool ligne;
        bool echeance;
        const char* message;
    };
    // The first four rows lack the line and the last four lack the due date, never both, so each
    // message has a single cause. A contract appears only in the second group, since it can be
    // saved without a line.
    const Cas cas[] = {
        {"FA", false, true, "Vous devez renseigner au moins une ligne sur la facture"},
        {"DV", false, true, "Vous devez renseigner au moins une ligne sur le devis"},
        {"BC", false, true, "Vous devez renseigner au moins une ligne sur le bon de commande"},
        {"AV", false, true, "Vous devez renseigner au moins une ligne sur l'avoir"},
        {"FA", true, false, "Vous devez renseigner la date d'échéance pour le paiement de la facture"},
        {"DV", true, false, "Vous devez renseigner la date de fin de validité du devis"},
        {"BC", true, false, "Vous devez renseigner la date de livraison pour le bon de commande"},
        {"CO", true, false, "Vous devez renseigner la date d'échéance pour le paiement du contrat"},
    };
    md->VueSaisie = &saisie;
    for (const Cas& c : cas) {
        nouveauDocument(QString::fromLatin1(c.type));
        if (c.ligne)
            ligneStockee();
        if (!c.echeance)
            champ("DF_DATE_ECHEANCE").Clear();
        EXPECT_EQ(poster(), QStringLiteral("refused")) << c.message;
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
        // The refused header stays in insertion, so the user can complete it and post again.
        EXPECT_EQ(md->TblFactures.State(), dsInsert) << c.message;
        EXPECT_EQ(documents(c.type), 0) << c.message;
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF")).toInt(), 0) << c.message;
        md->TblFactures.Cancel();
        // Cancelling the header does not cover the line dataset, whose pending line is dropped
        // here before the next case.
        md->TblLigDF.CancelUpdates();
    }
}

TEST_F(Entete, AContractNeedsNoLineAndIsWrittenWithItsDefaults)
{
    nouveauDocument(QStringLiteral("CO"));
    EXPECT_EQ(poster(), QStringLiteral("written"));
    // Three defaults read as one string: discount type "A", AVOIR_DEVIS "T" and member number 0
    // give "AT0".
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_TYPE_REMISE || AVOIR_DEVIS || NUM_ADHERENT FROM FACTDEV WHERE DF_NUM = 'NUM_TEMPORAIRE'")),
        QStringLiteral("AT0"));
    EXPECT_FALSE(md->TblFactures.UpdatesPending());
}

TEST_F(Entete, AMissingReferenceIsRefusedOnTheEntryScreenAndOnlyReportedElsewhere)
{
    ParamGeneraux->SetSaisieReference(true);
    nouveauDocument(QStringLiteral("FA"));
    ligneStockee();
    md->VueSaisie = &saisie;
    EXPECT_EQ(poster(), QStringLiteral("refused"));
    EXPECT_EQ(saisie.focus, QStringList{QStringLiteral("EdReference")});
    EXPECT_EQ(documents("FA"), 0);

    // A post with no entry screen, as a validation from the list makes it.
    md->VueSaisie = nullptr;
    // The same header and line are posted again without being rebuilt, as the refusal left both
    // pending.
    EXPECT_EQ(poster(), QStringLiteral("written"));
    // The message is still shown once, but this time it does not stop the save.
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).front().contains(QStringLiteral("REFERENCE")));
    EXPECT_EQ(documents("FA"), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'NUM_TEMPORAIRE'")).toInt(), 1);
}

TEST_F(Entete, AMemberNumberMustNameAMemberCompany)
{
    inserer(
        QStringLiteral("COOP_ENTREPRISE"), {{QStringLiteral("NUM_ADHERENT"), 12}, {QStringLiteral("ENTREPRISE"), QStringLiteral("Jardins du Val")}});
    md->VueSaisie = &saisie;
    nouveauDocument(QStringLiteral("FA"));
    // A number with no company and a text that is not a number get the same refusal. It comes when
    // the text is set, before any post, and the field keeps its 0.
    for (const char* texte : {"999", "douze"}) {
        messages.clear();
        EXPECT_THROW(champ("NUM_ADHERENT").SetText(QString::fromLatin1(texte)), EAbort) << texte;
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Numéro d'adhérent inconnu, veuillez vérifier votre saisie")}) << texte;
        EXPECT_EQ(saisie.focus.last(), QStringLiteral("EdNumAdherent"));
        EXPECT_EQ(champ("NUM_ADHERENT").AsInteger(), 0) << texte;
    }
    champ("NUM_ADHERENT").SetText(QStringLiteral("12"));
    EXPECT_EQ(champ("NUM_ADHERENT").AsInteger(), 12);
    EXPECT_EQ(saisie.texte(QStringLiteral("LblEntrepriseAdh")), QStringLiteral("Jardins du Val"));
    // Emptying the field is accepted and brings back 0, the value for no member.
    champ("NUM_ADHERENT").SetText(QString());
    EXPECT_EQ(champ("NUM_ADHERENT").AsInteger(), 0);
}

TEST_F(Entete, APaymentModeSetsTheDueDateOfAnInvoiceOrAContractOnly)
{
    // JOURS is 0 in this row although the expected due date is 30 days later, so that column alone
    // is not the delay applied here.
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), QStringLiteral("30J")}, {QStringLiteral("JOURS"), 0}, {QStringLiteral("CHOIX"), 1},
            {QStringLiteral("FIN_MOIS"), QStringLiteral("F")}, {QStringLiteral("FIN_MOIS_2"), QStringLiteral("F")}});
    // The invoice and the contract move to 30 days after the day; the quote, given the same
    // payment mode, keeps its date.
    for (const auto& [type, echeance] : {std::pair{"FA", Jour.addDays(30)}, {"CO", Jour.addDays(30)}, {"DV", Jour}}) {
        nouveauDocument(QString::fromLatin1(type));
        champ("DF_TYPE_PAIEMENT").SetAsString(QStringLiteral("30J"));
        EXPECT_EQ(date("DF_DATE_ECHEANCE"), echeance) << type;
        md->TblFactures.Cancel();
    }
}

TEST_F(Entete, ADocumentLockedElsewhereWritesNothingUntilReleasedThenEverything)
{
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"), {{3, 10, 12}}, {}, {{QStringLiteral("DF_FRAIS_PORT"), 5.0}});
    ouvrirDocument(QStringLiteral("FA-0001"), QStringLiteral("FA"));
    // Options, line and header each get one change. The first two are posted to their datasets
    // only; the header's post is what sends all three to the database.
    md->TblFactOpt.Edit();
    md->TblFactOpt.FieldByName(QStringLiteral("DF_FRAIS_PORT")).SetAsFloat(8);
    md->TblFactOpt.Post();
    md->TblLigDF.Edit();
    md->TblLigDF.FieldByName(QStringLiteral("ART_QTE")).SetAsFloat(4);
    md->TblLigDF.Post();
    md->TblFactures.Edit();
    champ("DF_COM").SetAsString(QStringLiteral("Livraison le matin"));

    // Another workstation holds the options row.
    TDatabase autre;
    // The lock is on the options row, not on the header, so the save fails on one of the other
    // tables it has to write.
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("UPDATE FACTOPT SET DF_ESCOMPTE = 1 WHERE DF_NUM = 'FA-0001'"));

    // Reads one value from each of the three tables in a single string. COALESCE is needed because
    // a null comment would make the whole concatenation null, and the casts drop the decimals,
    // giving 8 and 4.
    const auto stocke = [this] {
        return valeur(
            QStringLiteral(
                "SELECT COALESCE(F.DF_COM, '') || '/' || CAST(O.DF_FRAIS_PORT AS INTEGER) || '/' || CAST(L.ART_QTE AS INTEGER) FROM FACTDEV F "
                "JOIN FACTOPT O ON O.DF_NUM = F.DF_NUM JOIN LIGNE_DF L ON L.DF_NUM = F.DF_NUM WHERE F.DF_NUM = 'FA-0001'"))
            .toString();
    };
    const QString avant = stocke();
    EXPECT_EQ(poster(), QStringLiteral("Enregistrement verrouillé par un autre poste"));
    EXPECT_EQ(stocke(), avant);
    // The failed save must not leave its transaction open.
    EXPECT_FALSE(base().InTransaction());
    // All three datasets keep their changes, so the user can retry without typing anything again.
    for (TDataSet* ds : {static_cast<TDataSet*>(&md->TblFactures), static_cast<TDataSet*>(&md->TblFactOpt), static_cast<TDataSet*>(&md->TblLigDF)})
        EXPECT_TRUE(ds->UpdatesPending()) << ds->objectName().toStdString();

    // The rollback releases the row and drops the other workstation's change.
    autre.Rollback();
    // The header is put back in edit for a second post. No value is entered again: what gets
    // written is what the first attempt left pending.
    md->TblFactures.Edit();
    EXPECT_EQ(poster(), QStringLiteral("written"));
    EXPECT_EQ(stocke(), QStringLiteral("Livraison le matin/8/4"));
    EXPECT_FALSE(md->TblFactOpt.UpdatesPending());
    EXPECT_FALSE(md->TblLigDF.UpdatesPending());
}

TEST_F(Entete, DeletingAnInvoiceRemovesItsOptionsLinesAndInterventionsTogether)
{
    document(QStringLiteral("FA-0002"), QStringLiteral("FA"), {{1, 10, 12}, {2, 5, 6}}, {}, {{QStringLiteral("DF_FRAIS_PORT"), 5.0}});
    inserer(QStringLiteral("INTERVENTIONS"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("FA-0002")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1},
            {QStringLiteral("INT_DUREE"), 1.0}});
    // One digit per table, in the order header, options, lines, interventions: "1121" is this
    // invoice with its two lines. Only the header count is filtered, so the test relies on no
    // other document being stored. RDB$DATABASE serves as Firebird's one-row table.
    const auto reste = [this] {
        return valeur(QStringLiteral("SELECT (SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM = 'FA-0002') || (SELECT COUNT(*) FROM FACTOPT) || "
                                     "(SELECT COUNT(*) FROM LIGNE_DF) || (SELECT COUNT(*) FROM INTERVENTIONS) FROM RDB$DATABASE"))
            .toString();
    };
    ouvrirDocument(QStringLiteral("FA-0002"), QStringLiteral("FA"));
    // The answer is set before the deletion, which asks its question while it runs. A "no" makes
    // the command fail and leaves every row in place.
    messages.answer(false);
    EXPECT_FALSE(ExecuterCommande([&] { md->TblFactures.Delete(); }));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous la suppression de cette facture ?")});
    EXPECT_EQ(reste(), QStringLiteral("1121"));

    messages.answer(true);
    EXPECT_TRUE(ExecuterCommande([&] { md->TblFactures.Delete(); }));
    EXPECT_EQ(reste(), QStringLiteral("0000"));
}

TEST_F(Entete, TheEntryScreenButtonsFollowTheHeaderAndItsValidation)
{
    document(QStringLiteral("FA-0003"), QStringLiteral("FA"), {{1, 10, 12}}, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
    ouvrirDocument(QStringLiteral("FA-0003"), QStringLiteral("FA"));
    md->VueSaisie = &saisie;
    // Entering and leaving edit is what makes the header refresh the buttons: saving is enabled
    // during the edit and disabled after the cancel.
    md->TblFactures.Edit();
    EXPECT_EQ(saisie.actif(QStringLiteral("BtnEnregistrer")), 1);
    md->TblFactures.Cancel();
    EXPECT_EQ(saisie.actif(QStringLiteral("BtnEnregistrer")), 0);
    // The document is stored with DF_VALIDE at "T", so finalising and adding a line stay disabled
    // even outside an edit.
    EXPECT_EQ(saisie.actif(QStringLiteral("BtnFinaliser")), 0);
    EXPECT_EQ(saisie.actif(QStringLiteral("BtnAjoutLigFact")), 0);
    EXPECT_EQ(saisie.actif(QStringLiteral("BtnAvoir")), 0);

    // Written straight to the table, so the document must be reopened for the header to see it.
    // BtnAvoir, disabled until now, becomes enabled with DF_REGLEE at "T".
    sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'T' WHERE DF_NUM = 'FA-0003'"));
    ouvrirDocument(QStringLiteral("FA-0003"), QStringLiteral("FA"));
    md->TblFactures.Edit();
    md->TblFactures.Cancel();
    EXPECT_EQ(saisie.actif(QStringLiteral("BtnAvoir")), 1);
}

TEST_F(Entete, TheListShowsAmountsDatesAndCountsTheFrenchWay)
{
    // 30 December 1899 is day zero of Delphi-style dates, so a payment date holding it must show
    // as empty rather than as a real day.
    document(QStringLiteral("FA-0004"), QStringLiteral("FA"), {{1, 10, 12}},
        {{QStringLiteral("DF_MONTANT_TTC"), 1234.5}, {QStringLiteral("DF_MONTANT"), 20.0}, {QStringLiteral("DF_DATE_REGLEE"), QDate(1899, 12, 30)}});
    ouvrirListe(QStringLiteral("FA"));
    EXPECT_EQ(champ("DF_MONTANT_TTC").DisplayText(), QStringLiteral("1 234,50"));
    EXPECT_EQ(champ("DF_MONTANT").DisplayText(), QStringLiteral("20,00"));
    EXPECT_EQ(champ("DF_DATE").DisplayText(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(champ("DF_DATE_REGLEE").DisplayText(), QString());
    // A count of zero is shown as a dash.
    EXPECT_EQ(champ("NB_DOC").DisplayText(), QStringLiteral("-"));
    inserer(QStringLiteral("DOCUMENTS"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-0004")}});
    // The list is reopened to pick up the document row just inserted, and the dash becomes 1.
    ouvrirListe(QStringLiteral("FA"));
    EXPECT_EQ(champ("NB_DOC").DisplayText(), QStringLiteral("1"));
}
