/*
 * Fills the accounting table with known entries and judges the files made from them. vente turns
 * one sale into three lines and hands each to ligne, which stores it; contenu and lignes read a
 * generated file back. ControleFEC needs no fixture and no database: it walks the raw bytes line
 * by line, parses dates and amounts through DateFEC and MontantFEC, sums each entry by its number
 * and compares the totals at the end. It returns its faults as texts, so a test compares the list
 * with an empty one.
 */
#include "FECFixture.h"

#include "AppSettings.h"
#include "EcritureFEC.h"

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

void FECFixture::SetUp()
{
    ComptabiliteFixture::SetUp();
    Entreprise->SetEntSIREN(QStringLiteral("123456789"));
    inserer(
        QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("C00012")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont")}});
    inserer(QStringLiteral("FOURNISSEUR"),
        {{QStringLiteral("FOU_CODE"), QStringLiteral("F00003")}, {QStringLiteral("FOU_RAISOC"), QStringLiteral("Martin & fils")}});
}

void FECFixture::ligne(const LigneCompta& l)
{
    inserer(QStringLiteral("TRANSFERT_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), l.Id}, {QStringLiteral("ORDER_ID"), l.Ordre},
            {QStringLiteral("JOURNAL"), l.Journal}, {QStringLiteral("DATE_PIECE"), l.Date},
            {QStringLiteral("DATE_ECHEANCE"), l.Date.addDays(30 * l.Ordre)}, {QStringLiteral("CODE_COMPTE"), l.Compte},
            {QStringLiteral("DF_NUM"), l.Piece}, {QStringLiteral("NATURE"), l.Nature}, {QStringLiteral("MONTANT_DEBIT"), l.Debit},
            {QStringLiteral("MONTANT_CREDIT"), l.Credit}, {QStringLiteral("CLI_CODE"), l.Client.isEmpty() ? QVariant() : l.Client},
            {QStringLiteral("FOU_CODE"), l.Fournisseur.isEmpty() ? QVariant() : l.Fournisseur}, {QStringLiteral("PROVENANCE"), QStringLiteral("A")},
            {QStringLiteral("VALIDDATE"), l.Validee ? QVariant(QDate(2026, 1, 15).startOfDay()) : QVariant()}});
}

void FECFixture::vente(int Id, const QDate& Jour, double HT, const QString& Nature)
{
    const QString piece = QStringLiteral("FA-%1").arg(Id, 4, 10, QLatin1Char('0'));
    // With Id 1 and HT 100, piece FA-0001 debits the customer 120 and credits 100 of sales and 20
    // of VAT. Only the first line names the customer.
    const double tva = HT * 0.2;
    ligne({Id, 1, QStringLiteral("70"), Jour.startOfDay(), QStringLiteral("4110000000"), HT + tva, 0, piece, Nature, QStringLiteral("C00012")});
    ligne({Id, 2, QStringLiteral("70"), Jour.startOfDay(), QStringLiteral("7060000000"), 0, HT, piece, Nature});
    ligne({Id, 3, QStringLiteral("70"), Jour.startOfDay(), QStringLiteral("4457110000"), 0, tva, piece, Nature});
}

QString FECFixture::dossier() const
{
    return DossierDonnees();
}

QByteArray FECFixture::contenu(const QString& Chemin)
{
    QFile fichier(Chemin);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A file
    // that does not open yields an empty array.
    EXPECT_TRUE(fichier.open(QIODevice::ReadOnly)) << Chemin.toStdString();
    return fichier.readAll();
}

QByteArrayList FECFixture::lignes(const QString& Chemin)
{
    const QByteArray octets = contenu(Chemin);
    EXPECT_TRUE(octets.endsWith("\r\n"));
    QByteArrayList resultat = octets.split('\n');
    // The last CR LF leaves an empty piece after the split, dropped here: two lines split into
    // three pieces.
    resultat.removeLast();
    for (QByteArray& l : resultat) {
        EXPECT_TRUE(l.endsWith('\r')) << l.toStdString();
        l.chop(1);
    }
    return resultat;
}

namespace {

bool DateFEC(const QByteArray& Texte, QDate& D)
{
    static const QRegularExpression forme(QStringLiteral("^\\d{8}$"));
    if (!forme.match(QString::fromLatin1(Texte)).hasMatch())
        return false;
    // The digits alone do not make a date: 20250230 passes the pattern and is refused here.
    D = QDate::fromString(QString::fromLatin1(Texte), QStringLiteral("yyyyMMdd"));
    return D.isValid();
}

bool MontantFEC(const QByteArray& Texte, qint64& Centimes)
{
    static const QRegularExpression forme(QStringLiteral("^(-?)(\\d+),(\\d\\d)$"));
    const auto m = forme.match(QString::fromLatin1(Texte));
    if (!m.hasMatch())
        return false;
    // Whole cents keep the sums exact: -12,05 gives 1200 + 5, then -1205. The sign is captured
    // apart because -0,50 would lose it in the whole part, which reads as 0.
    Centimes = m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong();
    if (!m.captured(1).isEmpty())
        Centimes = -Centimes;
    return true;
}

} // namespace

QStringList ControleFEC(const QByteArray& Contenu, char Separateur, const QDate& Debut, const QDate& Fin)
{
    QStringList fautes;
    if (Contenu.startsWith("\xEF\xBB\xBF"))
        fautes << QStringLiteral("BOM");
    if (!Contenu.endsWith("\r\n"))
        fautes << QStringLiteral("fin de fichier sans CR LF");
    QByteArrayList lignes = Contenu.split('\n');
    lignes.removeLast();
    const QByteArray entete = "JournalCode|JournalLib|EcritureNum|EcritureDate|CompteNum|CompteLib|CompAuxNum|CompAuxLib|PieceRef|PieceDate|"
                              "EcritureLib|Debit|Credit|EcritureLet|DateLet|ValidDate|Montantdevise|Idevise\r";
    if (lignes.isEmpty() || lignes.front() != QByteArray(entete).replace('|', Separateur))
        fautes << QStringLiteral("en-tête");
    struct Ecriture {
        QByteArray Journal, Date, Piece, DatePiece;
        qint64 Debit = 0, Credit = 0;
    };
    std::map<qint64, Ecriture> ecritures;
    std::set<qint64> terminees;
    qint64 courante = 0;
    for (int n = 1; n < lignes.size(); ++n) {
        const QString ou = QStringLiteral("ligne %1 : ").arg(n + 1);
        QByteArray texte = lignes[n];
        if (!texte.endsWith('\r')) {
            fautes << ou + QStringLiteral("fin de ligne");
            continue;
        }
        texte.chop(1);
        for (const char c : texte) {
            // Without the unsigned cast, a byte such as 0xE9 would be negative where char is
            // signed and count as a control character. The tab, 0x09, passes only as the
            // separator.
            const auto o = static_cast<unsigned char>(c);
            if ((o < 0x20 && c != Separateur) || (o >= 0x7F && o < 0xA0))
                fautes << ou + QStringLiteral("octet %1").arg(o);
        }
        const QByteArrayList f = texte.split(Separateur);
        if (f.size() != 18) {
            fautes << ou + QStringLiteral("%1 champs").arg(f.size());
            continue;
        }
        for (const int obligatoire : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 15})
            if (f[obligatoire].trimmed().isEmpty())
                fautes << ou + QStringLiteral("champ %1 vide").arg(obligatoire + 1);
        if (f[6].isEmpty() != f[7].isEmpty())
            fautes << ou + QStringLiteral("compte auxiliaire incomplet");
        QDate d;
        for (const int date : {3, 9, 15})
            if (!DateFEC(f[date], d))
                fautes << ou + QStringLiteral("date %1").arg(QString::fromLatin1(f[date]));
        // Only the entry date is held to the period; a piece or validation date may lie outside,
        // as 15 January 2026 does for a 2025 entry.
        if (DateFEC(f[3], d) && (d < Debut || d > Fin))
            fautes << ou + QStringLiteral("date hors période");
        qint64 debit = 0, credit = 0;
        if (!MontantFEC(f[11], debit) || !MontantFEC(f[12], credit))
            fautes << ou + QStringLiteral("montant");
        bool nombre = false;
        const qint64 numero = f[2].toLongLong(&nombre);
        if (!nombre) {
            fautes << ou + QStringLiteral("EcritureNum");
            continue;
        }
        // The set of finished numbers catches what the +1 test cannot. For 1, 2, 1, 2 the third is
        // reported as a step back; the last does follow 1, but 2 is already finished, so it is
        // reported as well.
        if (numero != courante) {
            // Numbers follow each other from 1, the lines of an entry together.
            if (numero != courante + 1 || terminees.count(numero))
                fautes << ou + QStringLiteral("EcritureNum %1 après %2").arg(numero).arg(courante);
            terminees.insert(courante);
            courante = numero;
            ecritures[numero] = {f[0], f[3], f[8], f[9]};
        }
        Ecriture& e = ecritures[numero];
        if (e.Journal != f[0] || e.Date != f[3] || e.Piece != f[8] || e.DatePiece != f[9])
            fautes << ou + QStringLiteral("écriture %1 sur plusieurs journaux, dates ou pièces").arg(numero);
        e.Debit += debit;
        e.Credit += credit;
    }
    for (const auto& [numero, e] : ecritures)
        if (e.Debit != e.Credit)
            fautes << QStringLiteral("écriture %1 déséquilibrée").arg(numero);
    return fautes;
}
