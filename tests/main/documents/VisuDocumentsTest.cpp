// The list of a record's attached documents: the rows each kind of owner sees, the searches as
// literal texts, the deletion with and without the file, and a missing file opened.
#include "DocumentsFixture.h"
#include "FVisuDocuments.h"
#include "MVisuDocument.h"
#include "Navigation.h"
#include "UClassesParam.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Describes the owner of a numbered document by kind, number and customer. The year, expense and
// receipt fields keep their defaults; owners that need them are built by hand in the test.
TProprietaireDocument piece(int Genre, const QString& Numero, const QString& Client = QStringLiteral("CL1"))
{
    TProprietaireDocument p;
    p.DfType = Genre;
    p.DfNum = Numero;
    p.CliCode = Client;
    return p;
}

struct VisuDocuments : DocumentsFixture {
    std::unique_ptr<TFrmVisuDocuments> liste;

    // The list window is released first, while the base fixture is still in place.
    void TearDown() override
    {
        liste.reset();
        DocumentsFixture::TearDown();
    }
    // A second call builds the new window before the assignment destroys the previous one, so a
    // test can go from owner to owner without closing anything.
    void ouvrir(const TProprietaireDocument& Proprietaire)
    {
        liste = std::make_unique<TFrmVisuDocuments>(nullptr, Proprietaire);
        liste->show();
    }
    // Reads the labels from the data set behind the grid, in its order, so it sees the rows left
    // by the current searches.
    QStringList libelles()
    {
        QStringList vus;
        TSQuery& d = liste->Module->QrDocuments;
        for (d.First(); !d.Eof(); d.Next())
            vus << d.FieldByName(QStringLiteral("LIBELLE")).AsString();
        // Puts the cursor back on the first row: the deletion button acts on the current row, and
        // reading the labels must not change which one that is.
        d.First();
        return vus;
    }
};

} // namespace

TEST_F(VisuDocuments, EachOwnerSeesTheRowsItsKindNames)
{
    TProprietaireDocument achat;
    achat.DfType = GenreProprietaire::Achat;
    achat.IdExercice = 1;
    achat.IdAchat = 5;
    // The receipt starts as a copy of the expense, with the same year and the same number 5, so
    // only the column holding the number tells them apart. IdAchat goes back to 0, or the receipt
    // would name the expense too.
    TProprietaireDocument recette = achat;
    recette.DfType = GenreProprietaire::Recette;
    recette.IdAchat = 0;
    recette.IdRecette = 5;
    document(QStringLiteral("Client"), ClientDupont());
    document(QStringLiteral("Devis"), piece(GenreProprietaire::Devis, QStringLiteral("DV0001")));
    document(QStringLiteral("Facture"), piece(GenreProprietaire::Facture, QStringLiteral("FA0001")));
    document(QStringLiteral("Avoir"), piece(GenreProprietaire::Avoir, QStringLiteral("AV0001")));
    document(QStringLiteral("Autre client"), piece(GenreProprietaire::Facture, QStringLiteral("FA0002"), QStringLiteral("CL2")));
    document(QStringLiteral("Achat"), achat);
    document(QStringLiteral("Recette"), recette);
    // The customer sees the attachments of its own record and of its quote, invoice and credit
    // note, but not those of CL2, nor the expense and the receipt. A numbered document sees only
    // its own, and the contract, which has none, gives an empty list.
    const struct {
        TProprietaireDocument proprietaire;
        QStringList vus;
    } cas[] = {
        {ClientDupont(), {QStringLiteral("Client"), QStringLiteral("Devis"), QStringLiteral("Facture"), QStringLiteral("Avoir")}},
        {piece(GenreProprietaire::Facture, QStringLiteral("FA0001")), {QStringLiteral("Facture")}},
        // A credit note sees its own attachments, never the whole table.
        {piece(GenreProprietaire::Avoir, QStringLiteral("AV0001")), {QStringLiteral("Avoir")}},
        {piece(GenreProprietaire::Contrat, QStringLiteral("CO0001")), {}},
        {achat, {QStringLiteral("Achat")}},
        {recette, {QStringLiteral("Recette")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.proprietaire.DfType);
        ouvrir(c.proprietaire);
        EXPECT_EQ(libelles(), c.vus);
        // Deleting and viewing need a current row, so both buttons follow whether the list is
        // empty.
        EXPECT_EQ(liste->BtnSupprimer->isEnabled(), !c.vus.isEmpty());
        EXPECT_EQ(liste->BtnVisualiser->isEnabled(), !c.vus.isEmpty());
    }
}

TEST_F(VisuDocuments, TheSearchesFindTheirTextsLiterally)
{
    // The names come in near pairs. One has an apostrophe and its twin lacks it, and one has a
    // percent sign where the other has none, so a search that drops or interprets the character
    // finds a row too many.
    for (const char* nom : {"Relevé de l'année", "Remise 50% accordée", "Remise 50 euros", "Lettre", "Relevé de lannée"})
        document(QString::fromUtf8(nom), ClientDupont(), QStringLiteral("a.pdf"), QStringLiteral("Courrier"));
    document(QStringLiteral("Facture A"), ClientDupont(), QStringLiteral("b.pdf"), QStringLiteral("Factures"));
    ouvrir(ClientDupont());
    // Taken as a wildcard, the underscore of "REMISE 5_" would match both discounts at 50; taken
    // literally it matches neither. "fact" finds Factures, so case does not count, and "cour" with
    // "lettre" shows that both conditions apply together.
    const struct {
        const char* type;
        const char* libelle;
        QStringList vus;
    } cas[] = {
        {"", "l'a", {QString::fromUtf8("Relevé de l'année")}},
        {"", "50%", {QStringLiteral("Remise 50% accordée")}},
        {"", "REMISE 5_", {}},
        {"fact", "", {QStringLiteral("Facture A")}},
        {"cour", "lettre", {QStringLiteral("Lettre")}},
        {"", "",
            {QString::fromUtf8("Relevé de l'année"), QStringLiteral("Remise 50% accordée"), QStringLiteral("Remise 50 euros"),
                QStringLiteral("Lettre"), QString::fromUtf8("Relevé de lannée"), QStringLiteral("Facture A")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.libelle);
        // Setting the texts is enough to refresh the list, with no button to press. Both fields
        // are set in each pass so that no condition is left over from the previous one.
        liste->EdRechType->setText(QString::fromUtf8(c.type));
        liste->EdRechLibelle->setText(QString::fromUtf8(c.libelle));
        EXPECT_EQ(libelles(), c.vus);
    }
    // An apostrophe that reached the SQL text unescaped would raise an error, hence this check
    // after the searches.
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(VisuDocuments, ADeletionAsksThenKeepsOrRemovesTheFile)
{
    ParamGeneraux->SetOpeConfSupp(true);
    const QString garde = fichier(QStringLiteral("garde.pdf"));
    const QString supprime = fichier(QStringLiteral("supprime.pdf"));
    document(QStringLiteral("Garde"), ClientDupont(), QStringLiteral("garde.pdf"));
    document(QStringLiteral("Supprime"), ClientDupont(), QStringLiteral("supprime.pdf"));
    // This row has no file on disk, unlike the other two, to see what happens when removing the
    // file fails.
    document(QStringLiteral("Disparu"), ClientDupont(), QStringLiteral("disparu.pdf"));
    ouvrir(ClientDupont());

    // Refused at the first question: nothing moves.
    messages.answer(false);
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(libelles().size(), 3);

    // The cases follow the order of the rows: each deletion takes the current row and the next
    // case relies on the following one having become current.
    const struct {
        bool fichierAussi;
        QString chemin;
        QStringList erreurs;
    } cas[] = {
        {false, garde, {}},
        {true, supprime, {}},
        {true, dossier() + QStringLiteral("disparu.pdf"), {QStringLiteral("Suppression du fichier impossible")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        messages.clear();
        // Two answers are queued in the order of the questions: yes to deleting the row, then the
        // case's answer about the file.
        messages.answer(true);
        messages.answer(c.fichierAussi);
        QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
            (QStringList{
                QStringLiteral("Confirmez-vous la suppression de ce document ?"), QStringLiteral("Souhaitez-vous supprimer le fichier associé ?")}));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreurs);
        // garde.pdf stays after a no and supprime.pdf goes after a yes. disparu.pdf never existed,
        // so it is absent in either case and the error message is what counts.
        EXPECT_EQ(QFile::exists(c.chemin), !c.fichierAussi);
    }
    // The third row is gone as well: failing to remove the file does not bring its row back.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTS")), 0);
    EXPECT_TRUE(libelles().isEmpty());
    // With no row left, the moves are disabled along with the deletion and the viewing.
    for (QPushButton* b : {liste->BtnSupprimer, liste->BtnVisualiser, liste->Navigation->BtnFirst, liste->Navigation->BtnPrec,
             liste->Navigation->BtnSuiv, liste->Navigation->BtnLast})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(VisuDocuments, AMissingFileOpenedSaysWhy)
{
    document(QStringLiteral("Disparu"), ClientDupont(), QStringLiteral("disparu.pdf"));
    ouvrir(ClientDupont());
    QTest::mouseClick(liste->BtnVisualiser, Qt::LeftButton);
    // The message carries the system's error number and the full path built from the documents
    // folder, so the user can see which file was looked for.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Une erreur s'est produite à l'ouverture du fichier : \r\n[Error:2] File Not Found fichier : ") + dossier()
            + QStringLiteral("disparu.pdf")});
}
