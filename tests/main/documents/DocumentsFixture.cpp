/*
 * Sets up an opened company with a frozen clock for the documents' tests, and gives them short
 * helpers that write rows and files and read values back. The clock is replaced before the base
 * class opens the company and put back after it has closed. The row helpers go through inserer and
 * sql, and the row and file helpers share one temporary folder, so a path stored by document
 * matches a file made by fichier.
 */
#include "DocumentsFixture.h"

#include "Horloge.h"
#include "UClassesParam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

void DocumentsFixture::lignesDeDepart()
{
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DT_DEB_EX"), QDate(2026, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2026, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("T")}});
}

void DocumentsFixture::SetUp()
{
    // Set before the company opens, so that the opening itself already reads the fixed day.
    HorlogeProgramme = [this] { return maintenant; };
    OpenedCompanyFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be tested here
    // before the settings are touched.
    if (HasFatalFailure())
        return;
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
}

void DocumentsFixture::TearDown()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OpenedCompanyFixture::TearDown();
    // The function holds this, which dies with the test.
    HorlogeProgramme = nullptr;
}

QString DocumentsFixture::dossier() const
{
    return QDir::toNativeSeparators(fichiers.path()) + QDir::separator();
}

QString DocumentsFixture::fichier(const QString& Nom)
{
    const QString chemin = dossier() + Nom;
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("contenu");
    return chemin;
}

void DocumentsFixture::typeDocument(const QString& Libelle)
{
    inserer(QStringLiteral("PARAMS"), {{QStringLiteral("ZON_CODE"), QStringLiteral("TYPE_DOC")}, {QStringLiteral("DIF_LIB"), Libelle}});
}

int DocumentsFixture::document(const QString& Libelle, const TProprietaireDocument& P, const QString& Fichier, const QString& Type)
{
    sql(QStringLiteral("INSERT INTO DOCUMENTS (CHEMIN, FICHIER, LIBELLE, TYPE_DOC, DF_TYPE, CLI_CODE, CLI_RAISOC, DF_NUM, FOU_CODE, ID_EXERCICE, "
                       "ID_ACHAT, ID_RECETTE) VALUES (:CHEMIN, :FICHIER, :LIBELLE, :TYPE, :GENRE, :CLI, :RAISOC, :NUM, :FOU, :EX, :ACHAT, :RECETTE)"),
        {{QStringLiteral("CHEMIN"), dossier()}, {QStringLiteral("FICHIER"), Fichier}, {QStringLiteral("LIBELLE"), Libelle},
            {QStringLiteral("TYPE"), Type}, {QStringLiteral("GENRE"), P.DfType}, {QStringLiteral("CLI"), P.CliCode},
            {QStringLiteral("RAISOC"), P.CliRaisoc}, {QStringLiteral("NUM"), P.DfNum}, {QStringLiteral("FOU"), P.FouCode},
            {QStringLiteral("EX"), P.IdExercice}, {QStringLiteral("ACHAT"), P.IdAchat}, {QStringLiteral("RECETTE"), P.IdRecette}});
    // Takes the highest ID as that of the row just inserted, which holds while IDs grow and nobody
    // else inserts.
    return valeur(QStringLiteral("SELECT MAX(ID) FROM DOCUMENTS")).toInt();
}

int DocumentsFixture::nombre(const QString& Select)
{
    return valeur(Select).toInt();
}

TProprietaireDocument ClientDupont()
{
    TProprietaireDocument client;
    client.CliCode = QStringLiteral("CL1");
    client.CliRaisoc = QStringLiteral("DUPONT");
    return client;
}
