#include "EcritureFEC.h"

#include "Database.h"
#include "FbClient.h"
#include "Iso885915.h"
#include "RawCursor.h"
#include "TexteErreur.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

#include <QByteArrayView>
#include <QDir>
#include <QHash>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

const QStringList ColonnesFEC = {QStringLiteral("JournalCode"), QStringLiteral("JournalLib"), QStringLiteral("EcritureNum"),
    QStringLiteral("EcritureDate"), QStringLiteral("CompteNum"), QStringLiteral("CompteLib"), QStringLiteral("CompAuxNum"),
    QStringLiteral("CompAuxLib"), QStringLiteral("PieceRef"), QStringLiteral("PieceDate"), QStringLiteral("EcritureLib"), QStringLiteral("Debit"),
    QStringLiteral("Credit"), QStringLiteral("EcritureLet"), QStringLiteral("DateLet"), QStringLiteral("ValidDate"), QStringLiteral("Montantdevise"),
    QStringLiteral("Idevise")};

// The journal RP holds the closing lines, which the FEC leaves out; the end bound takes the whole
// last day. The labels of journals, accounts, customers and suppliers are looked up in memory:
// those tables are small, and joining them to every line would cost more than the lines' own read.
// The lines keep the key's order, read without a sort, but for the opening entries (journal AN):
// each comes first in its year, whatever its number. The last column tells them: 1 for one the
// closing writes (piece A-NOUVEAUX, found apart through the index of the piece numbers), 2 for
// any other, which has every line of AN read apart, a read of the whole period.
namespace {

QString SqlFEC(const char* Condition, const char* Ordre)
{
    return QStringLiteral("SELECT T.ID_EXERCICE, T.ID, T.JOURNAL, CAST(T.DATE_PIECE AS DATE), T.CODE_COMPTE, T.DF_NUM, T.NATURE, T.MONTANT_DEBIT, "
                          "T.MONTANT_CREDIT, T.CLI_CODE, T.FOU_CODE, CAST(T.VALIDDATE AS DATE), "
                          "IIF(T.JOURNAL = 'AN', IIF(T.DF_NUM = 'A-NOUVEAUX', 1, 2), 0) "
                          "FROM TRANSFERT_COMPTA T WHERE %1 ORDER BY %2")
        .arg(QLatin1String(Condition), QLatin1String(Ordre));
}

const char* const Cle = "T.ID_EXERCICE, T.ID, T.ORDER_ID";
// The opening entries of the closing: the few rows of the piece index, sorted, and neither the
// date index nor the key's walk through the whole period.
const QString SqlOuverturesCloture
    = SqlFEC("T.JOURNAL = 'AN' AND T.DF_NUM = 'A-NOUVEAUX' AND T.DATE_PIECE + 0 >= :DEBUT AND T.DATE_PIECE + 0 < :LENDEMAIN",
        "T.ID_EXERCICE + 0, T.ID + 0, T.ORDER_ID + 0");
const QString SqlOuvertures = SqlFEC("T.JOURNAL = 'AN' AND T.DATE_PIECE >= :DEBUT AND T.DATE_PIECE < :LENDEMAIN", Cle);

} // namespace

const QString SqlLignesFEC = SqlFEC("(T.JOURNAL IS NULL OR T.JOURNAL <> 'RP') AND T.DATE_PIECE >= :DEBUT AND T.DATE_PIECE < :LENDEMAIN", Cle);

namespace {

enum Colonne { cExercice, cId, cJournal, cDate, cCompte, cPiece, cNature, cDebit, cCredit, cClient, cFournisseur, cValidation, cOuverture };

// A code's own bytes in the files, and its label's.
struct TLibelle {
    QByteArray Code;
    QByteArray Libelle;
};

// By the code's bytes as the base gives them (UTF-8).
using TLibelles = QHash<QByteArray, TLibelle>;

// Code and label of every row that Sql reads.
TLibelles Libelles(fb::Attachment& Attachement, fb::Transaction& Lecture, const QString& Sql)
{
    TLibelles libelles;
    fb::Statement lecture(Attachement, Lecture, Sql);
    lecture.execute();
    while (lecture.fetch()) {
        const QString code = lecture.value(0).toString();
        libelles.insert(code.toUtf8(), {VersIso885915(code), VersIso885915(lecture.value(1).toString())});
    }
    return libelles;
}

// The entry of a line's code, looked up on the fetched bytes themselves; nullptr when none.
const TLibelle* Trouver(const TLibelles& Libelles, QByteArrayView Code)
{
    const auto l = Libelles.constFind(QByteArray::fromRawData(Code.data(), Code.size()));
    return l == Libelles.cend() ? nullptr : &*l;
}

// How a failure names the entry at fault.
QString NomEcriture(int Exercice, int Id, QByteArrayView Piece)
{
    return QStringLiteral("l'écriture %1 de l'exercice %2 (pièce %3)").arg(Id).arg(Exercice).arg(QString::fromUtf8(Piece));
}

[[noreturn]] void Echec(const QString& Raison)
{
    throw EGenerationFEC(EchecGenerationFEC + Raison);
}

// Amounts in cents: those already on the cent (every posted line) without the decimal text of
// arrondi, which the others go through.
qint64 Centimes(double Montant)
{
    if (!std::isfinite(Montant) || std::abs(Montant) > 1e15)
        Echec(QStringLiteral("un montant est hors des limites"));
    const double c = Montant * 100.0;
    const double r = std::round(c);
    if (std::abs(c - r) < 1e-6)
        return static_cast<qint64>(r);
    return std::llround(arrondi(Montant, 2) * 100.0);
}

// The text of an amount in cents, written from its end into a buffer of the caller's.
QByteArrayView TexteCentimes(char (&Texte)[24], qint64 Valeur)
{
    const bool negatif = Valeur < 0;
    quint64 reste = negatif ? 0 - static_cast<quint64>(Valeur) : static_cast<quint64>(Valeur);
    char* p = Texte + sizeof Texte;
    *--p = static_cast<char>('0' + reste % 10);
    *--p = static_cast<char>('0' + reste / 10 % 10);
    *--p = ',';
    reste /= 100;
    do
        *--p = static_cast<char>('0' + reste % 10);
    while (reste /= 10);
    if (negatif)
        *--p = '-';
    return QByteArrayView(p, Texte + sizeof Texte - p);
}

// The text of a number, in a buffer of the caller's.
QByteArrayView TexteEntier(char (&Texte)[24], int Valeur)
{
    return QByteArrayView(Texte, std::to_chars(Texte, Texte + sizeof Texte, Valeur).ptr - Texte);
}

// The bytes of Valeur in Dans, whose room stays for the next.
void Copier(QByteArray& Dans, QByteArrayView Valeur)
{
    Dans.resize(0);
    Dans.append(Valeur);
}

void AjouterCentimes(QByteArray& Octets, qint64 Valeur)
{
    char texte[24];
    Octets.append(TexteCentimes(texte, Valeur));
}

// A date as AAAAMMJJ, nothing for none; the last one kept, as the lines of a day follow each other.
class TDateFEC {
public:
    QByteArrayView Texte(const QDate& D)
    {
        if (!D.isValid())
            return {};
        if (D.toJulianDay() != jour_) {
            jour_ = D.toJulianDay();
            int a = 0, m = 0, j = 0;
            D.getDate(&a, &m, &j);
            const int chiffres = (a % 10000) * 10000 + m * 100 + j;
            for (int i = 7, reste = chiffres; i >= 0; --i, reste /= 10)
                texte_[i] = static_cast<char>('0' + reste % 10);
        }
        return QByteArrayView(texte_, 8);
    }

private:
    qint64 jour_ = std::numeric_limits<qint64>::min();
    char texte_[8] = {};
};

// The lines of the .txt, built field after field in a plain string, whose appends cost next to
// nothing; a text loses its tabs and line ends. The .csv is the same bytes with ";" for the tab,
// and a space for the ";" of the texts: nothing else of a line holds either. The lines of an
// entry gather here until it is whole.
class TLignesFEC {
public:
    std::string Txt;

    // Keeps the buffer's room for the next entry.
    void Vider() { Txt.clear(); }
    void Debut() { premier_ = true; }
    // A text already in the bytes of the files.
    void Texte(QByteArrayView Iso)
    {
        Separer();
        const size_t debut = Txt.size();
        Ajouter(Iso);
        Nettoyer(debut);
    }
    void TexteUtf8(QByteArrayView Utf8)
    {
        bool ascii = true;
        for (const char c : Utf8)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii)
            return Texte(Utf8);
        iso_.resize(0);
        AjouterUtf8Iso885915(iso_, Utf8);
        Texte(iso_);
    }
    // Prefix and code, or prefix and name, of an auxiliary account.
    void Auxiliaire(const QByteArray& Prefixe, QByteArrayView Iso)
    {
        Separer();
        const size_t debut = Txt.size();
        Ajouter(Prefixe);
        Ajouter(Iso);
        Nettoyer(debut);
    }
    void Octets(QByteArrayView Valeur)
    {
        Separer();
        Ajouter(Valeur);
    }
    void Montant(qint64 Valeur)
    {
        char texte[24];
        Octets(TexteCentimes(texte, Valeur));
    }
    void Fin() { Txt += "\r\n"; }

private:
    void Ajouter(QByteArrayView Valeur) { Txt.append(Valeur.data(), static_cast<size_t>(Valeur.size())); }
    void Separer()
    {
        if (!premier_)
            Txt += '\t';
        premier_ = false;
    }
    // The control characters of the text appended since Debut become spaces.
    void Nettoyer(size_t Debut)
    {
        for (size_t i = Debut; i < Txt.size(); ++i)
            if (static_cast<unsigned char>(Txt[i]) < 0x20 || Txt[i] == 0x7F)
                Txt[i] = ' ';
    }
    bool premier_ = true;
    QByteArray iso_;
};

// A file written through one buffer under a temporary name, which takes its own name at Valider
// only; dropped otherwise.
class TFichierFEC {
public:
    explicit TFichierFEC(const QString& Chemin)
        : fichier_(Chemin)
    {
        if (!fichier_.open(QIODevice::WriteOnly))
            Echec(QStringLiteral("impossible de créer le fichier %1 (%2)").arg(QDir::toNativeSeparators(Chemin), fichier_.errorString()));
        tampon_.reserve(Taille + 4096);
    }
    void Ecrire(std::string_view Octets)
    {
        tampon_.append(Octets.data(), static_cast<qsizetype>(Octets.size()));
        if (tampon_.size() >= Taille)
            Vider();
    }
    // The .csv's bytes of lines of the .txt.
    void EcrireCsv(std::string_view Txt)
    {
        const qsizetype debut = tampon_.size();
        tampon_.resize(debut + static_cast<qsizetype>(Txt.size()));
        char* c = tampon_.data() + debut;
        for (const char o : Txt)
            *c++ = o == '\t' ? ';' : o == ';' ? ' ' : o;
        if (tampon_.size() >= Taille)
            Vider();
    }
    void Valider()
    {
        Vider();
        if (!fichier_.commit())
            EchecEcriture();
    }

private:
    static constexpr qsizetype Taille = 1 << 20;
    void Vider()
    {
        if (!tampon_.isEmpty() && fichier_.write(tampon_) != tampon_.size())
            EchecEcriture();
        tampon_.resize(0);
    }
    [[noreturn]] void EchecEcriture()
    {
        Echec(QStringLiteral("impossible d'écrire le fichier %1 (%2)").arg(QDir::toNativeSeparators(fichier_.fileName()), fichier_.errorString()));
    }
    QSaveFile fichier_;
    QByteArray tampon_;
};

// What the lines of the period are written with.
struct TReferencesFEC {
    TLibelles Journaux;
    TLibelles Comptes;
    TLibelles Clients;
    TLibelles Fournisseurs;
    // The chosen format's prefixes, none when the auxiliary accounts are not given.
    std::optional<QByteArray> PrefixeClient;
    std::optional<QByteArray> PrefixeFournisseur;
};

std::optional<QByteArray> Prefixe(int Format, bool Client)
{
    const std::optional<QString> prefixe = PrefixeAuxiliaire(Format, Client);
    return prefixe ? std::optional<QByteArray>(VersIso885915(*prefixe)) : std::nullopt;
}

TReferencesFEC References(fb::Attachment& Attachement, fb::Transaction& Lecture, int FormatAuxiliaire)
{
    TReferencesFEC r;
    r.Journaux = Libelles(Attachement, Lecture, QStringLiteral("SELECT JOURNAL, LIBELLE_JOURNAL FROM JOURNAUX"));
    r.Comptes = Libelles(Attachement, Lecture, QStringLiteral("SELECT NUMERO, NOM_A_AFFICHER FROM PLAN_COMPTABLE"));
    if (FormatAuxiliaire >= 0) {
        r.Clients = Libelles(Attachement, Lecture, QStringLiteral("SELECT CLI_CODE, CLI_RAISOC FROM CLIENT"));
        r.Fournisseurs = Libelles(Attachement, Lecture, QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR"));
        r.PrefixeClient = Prefixe(FormatAuxiliaire, true);
        r.PrefixeFournisseur = Prefixe(FormatAuxiliaire, false);
    }
    return r;
}

// The entry being read: its lines are built as they come and written once it is whole and holds
// together; the first fault found among its lines is told then, as the entry's own.
class TEcritureEnCours {
public:
    TEcritureEnCours(TFichierFEC& Txt, TFichierFEC& Csv, const TReferencesFEC& References)
        : txt_(Txt)
        , csv_(Csv)
        , references_(References)
    {
    }

    // One fetched line of the period, in the order of the file.
    void Lire(const fb::RawCursor& Ligne)
    {
        const qint64 debit = Centimes(Ligne.number(cDebit));
        const qint64 credit = Centimes(Ligne.number(cCredit));
        if (debit == 0 && credit == 0)
            return;
        if (Ligne.isNull(cValidation))
            throw EGenerationFEC(PeriodeNonValidee);
        const int exercice = int(Ligne.integer(cExercice));
        const int id = int(Ligne.integer(cId));
        const QByteArrayView journal = Ligne.text(cJournal);
        const QDate date = Ligne.date(cDate);
        const QByteArrayView piece = Ligne.text(cPiece);
        if (!enCours_ || exercice != exercice_ || id != id_) {
            Ecrire();
            Commencer(exercice, id, journal, date, piece);
        } else if (faute_.isEmpty()) {
            if (journal != journal_)
                faute_ = QStringLiteral(" est passée dans plusieurs journaux");
            else if (date != date_)
                faute_ = QStringLiteral(" porte plusieurs dates");
            else if (piece != piece_)
                faute_ = QStringLiteral(" porte plusieurs numéros de pièce");
        }
        const QByteArrayView code = Ligne.text(cCompte);
        const TLibelle* lJournal = Trouver(references_.Journaux, journal);
        if (!lJournal)
            Echec(QStringLiteral("le journal %1 de %2 n'existe pas").arg(QString::fromUtf8(journal), NomEcriture(exercice, id, piece)));
        const TLibelle* compte = Trouver(references_.Comptes, code);
        if (!compte)
            Echec(QStringLiteral("le compte %1 de %2 n'existe pas dans le plan comptable")
                      .arg(QString::fromUtf8(code), NomEcriture(exercice, id, piece)));
        debit_ += debit;
        credit_ += credit;

        const QByteArrayView jour = dates_.Texte(date);
        lignes_.Debut();
        lignes_.Texte(lJournal->Code);
        lignes_.Texte(lJournal->Libelle);
        lignes_.Octets(numero_);
        lignes_.Octets(jour);
        lignes_.Texte(compte->Code);
        lignes_.Texte(compte->Libelle);
        Auxiliaire(Ligne, code);
        if (piece != piece_) {
            Copier(piece_, piece);
            pieceIso_.resize(0);
            AjouterUtf8Iso885915(pieceIso_, piece);
        }
        lignes_.Texte(pieceIso_);
        lignes_.Octets(jour);
        lignes_.TexteUtf8(Ligne.text(cNature));
        lignes_.Montant(debit);
        lignes_.Montant(credit);
        lignes_.Octets({});
        lignes_.Octets({});
        lignes_.Octets(validations_.Texte(Ligne.date(cValidation)));
        lignes_.Octets({});
        lignes_.Octets({});
        lignes_.Fin();
        ++lignesEntree_;
    }

    // Checks the entry, then writes its lines.
    void Ecrire()
    {
        if (!enCours_)
            return;
        enCours_ = false;
        const auto nom = [&] { return NomEcriture(exercice_, id_, piece0_); };
        if (Blanche(piece0_))
            Echec(QStringLiteral("l'écriture %1 de l'exercice %2 n'a pas de numéro de pièce").arg(id_).arg(exercice_));
        if (!faute_.isEmpty())
            Echec(nom() + faute_);
        if (debit_ != credit_) {
            QByteArray d;
            QByteArray c;
            AjouterCentimes(d, debit_);
            AjouterCentimes(c, credit_);
            Echec(nom() + QStringLiteral(" n'est pas équilibrée (débit %1, crédit %2)").arg(QString::fromLatin1(d), QString::fromLatin1(c)));
        }
        txt_.Ecrire(lignes_.Txt);
        csv_.EcrireCsv(lignes_.Txt);
        ++ecritures_;
        lignesEcrites_ += lignesEntree_;
    }

    int Numero() const { return ecritures_; }
    qint64 LignesEcrites() const { return lignesEcrites_; }

private:
    // Under the next number: an entry begun is written whole or ends the generation.
    void Commencer(int Exercice, int Id, QByteArrayView Journal, const QDate& Date, QByteArrayView Piece)
    {
        enCours_ = true;
        exercice_ = Exercice;
        id_ = Id;
        Copier(journal_, Journal);
        date_ = Date;
        Copier(piece0_, Piece);
        faute_.clear();
        debit_ = 0;
        credit_ = 0;
        lignesEntree_ = 0;
        char numero[24];
        Copier(numero_, TexteEntier(numero, ecritures_ + 1));
        lignes_.Vider();
    }

    // CompAuxNum and CompAuxLib of a customer (411) or supplier (401) line in the chosen format.
    void Auxiliaire(const fb::RawCursor& Ligne, QByteArrayView Compte)
    {
        const bool client = Compte.startsWith("411");
        const std::optional<QByteArray>& prefixe = client ? references_.PrefixeClient : references_.PrefixeFournisseur;
        const QByteArrayView code = client ? Ligne.text(cClient) : Compte.startsWith("401") ? Ligne.text(cFournisseur) : QByteArrayView();
        if (code.isEmpty() || !prefixe) {
            lignes_.Octets({});
            lignes_.Octets({});
            return;
        }
        codeIso_.resize(0);
        AjouterUtf8Iso885915(codeIso_, code);
        lignes_.Auxiliaire(*prefixe, codeIso_);
        const TLibelle* nom = Trouver(client ? references_.Clients : references_.Fournisseurs, code);
        lignes_.Auxiliaire(*prefixe, nom ? QByteArrayView(nom->Libelle) : QByteArrayView());
    }

    // A piece number of nothing but blanks, as a text's trimming sees them.
    static bool Blanche(const QByteArray& Piece)
    {
        for (const char c : Piece)
            if (c > 0x20 && c < 0x7F)
                return false;
        return QString::fromUtf8(Piece).trimmed().isEmpty();
    }

    TFichierFEC& txt_;
    TFichierFEC& csv_;
    const TReferencesFEC& references_;
    TLignesFEC lignes_;
    TDateFEC dates_;
    TDateFEC validations_;
    bool enCours_ = false;
    int exercice_ = 0;
    int id_ = 0;
    QByteArray journal_;
    QDate date_;
    QByteArray piece0_;
    QString faute_;
    qint64 debit_ = 0;
    qint64 credit_ = 0;
    qint64 lignesEntree_ = 0;
    QByteArray numero_;
    // The last piece number read, and its bytes in the files.
    QByteArray piece_;
    QByteArray pieceIso_;
    QByteArray codeIso_;
    int ecritures_ = 0;
    qint64 lignesEcrites_ = 0;
};

// The lines of the period into Ecriture, in the order of the file; false when, with the
// openings of the closing alone read apart (Cloture), another line of journal AN came.
bool LireLignes(fb::Attachment& Attachement, fb::Transaction& Lecture, const TParametresFEC& Parametres, bool Cloture, TEcritureEnCours& Ecriture)
{
    const auto ouvrir = [&](fb::RawCursor& Curseur) {
        Curseur.bind(QStringLiteral("DEBUT"), Parametres.Debut.startOfDay());
        Curseur.bind(QStringLiteral("LENDEMAIN"), Parametres.Fin.addDays(1).startOfDay());
        Curseur.execute();
        return Curseur.fetch();
    };
    // The opening entries, few, are read beside the other lines: each goes before its year's
    // other lines.
    fb::RawCursor an(Attachement, Lecture, Cloture ? SqlOuverturesCloture : SqlOuvertures);
    bool resteAn = ouvrir(an);
    const auto ouvertures = [&](qint64 Jusqua) {
        for (; resteAn && an.integer(cExercice) <= Jusqua; resteAn = an.fetch())
            Ecriture.Lire(an);
    };
    fb::RawCursor lignes(Attachement, Lecture, SqlLignesFEC);
    for (bool reste = ouvrir(lignes); reste; reste = lignes.fetch()) {
        const qint64 ouverture = lignes.integer(cOuverture);
        if (ouverture == 2 && Cloture)
            return false;
        if (ouverture != 0)
            continue;
        ouvertures(lignes.integer(cExercice));
        Ecriture.Lire(lignes);
    }
    ouvertures(std::numeric_limits<qint64>::max());
    Ecriture.Ecrire();
    return true;
}

} // namespace

std::optional<QString> PrefixeAuxiliaire(int Format, bool Client)
{
    // The prefixes of the formats 1 to 4: a customer's, a supplier's.
    static constexpr std::array<std::pair<const char*, const char*>, 4> Prefixes = {{{"411", "401"}, {"C", "F"}, {"0", "9"}, {"9", "0"}}};
    if (Format < 0 || Format > int(Prefixes.size()))
        return std::nullopt;
    return Format == 0 ? QString() : QString::fromLatin1(Client ? Prefixes[Format - 1].first : Prefixes[Format - 1].second);
}

QString NomFichierFEC(const QString& Siren, const QDate& Fin, const QString& Extension)
{
    return QString(Siren).remove(QLatin1Char(' ')) + QStringLiteral("FEC") + Fin.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('.') + Extension;
}

QByteArray MontantFEC(double Montant)
{
    QByteArray octets;
    AjouterCentimes(octets, Centimes(Montant));
    return octets;
}

TEcritureFEC::TEcritureFEC(TDatabase& Base)
    : base_(Base)
{
}

QString TEcritureFEC::CheminTxt(const TParametresFEC& Parametres)
{
    return QDir(Parametres.Dossier).filePath(NomFichierFEC(Parametres.Siren, Parametres.Fin, QStringLiteral("txt")));
}

QString TEcritureFEC::CheminCsv(const TParametresFEC& Parametres)
{
    return QDir(Parametres.Dossier).filePath(NomFichierFEC(Parametres.Siren, Parametres.Fin, QStringLiteral("csv")));
}

TResultatFEC TEcritureFEC::Ecrire(const TParametresFEC& Parametres)
{
    if (QString(Parametres.Siren).remove(QLatin1Char(' ')).isEmpty())
        throw EGenerationFEC(SirenManquant);
    if (!Parametres.Debut.isValid() || !Parametres.Fin.isValid())
        Echec(QStringLiteral("la période n'est pas renseignée"));
    if (Parametres.Fin < Parametres.Debut)
        Echec(QStringLiteral("la date de fin est antérieure à la date de début"));
    TResultatFEC resultat;
    resultat.CheminTxt = CheminTxt(Parametres);
    resultat.CheminCsv = CheminCsv(Parametres);
    if (!QDir().mkpath(Parametres.Dossier))
        Echec(QStringLiteral("impossible de créer le répertoire %1").arg(QDir::toNativeSeparators(Parametres.Dossier)));
    try {
        fb::Attachment* attachement = nullptr;
        std::unique_ptr<fb::Transaction> lecture;
        TReferencesFEC references;
        // The openings of the closing alone read apart first; another line of journal AN, or a
        // fault, has the period read again with every line of AN apart, which tells the fault
        // that comes first in the file.
        for (const bool cloture : {true, false}) {
            TFichierFEC txt(resultat.CheminTxt);
            TFichierFEC csv(resultat.CheminCsv);
            TLignesFEC entete;
            for (const QString& colonne : ColonnesFEC)
                entete.Texte(VersIso885915(colonne));
            entete.Fin();
            txt.Ecrire(entete.Txt);
            csv.EcrireCsv(entete.Txt);
            if (!attachement) {
                attachement = &base_.Attachment();
                lecture = attachement->startTransaction(true);
                references = References(*attachement, *lecture, Parametres.FormatAuxiliaire);
            }
            TEcritureEnCours ecriture(txt, csv, references);
            try {
                if (!LireLignes(*attachement, *lecture, Parametres, cloture, ecriture))
                    continue;
            } catch (const EGenerationFEC&) {
                if (cloture)
                    continue;
                throw;
            }
            lecture->commit();
            // A file of nothing but its header is no FEC: the administration refuses it.
            if (ecriture.Numero() == 0)
                throw EGenerationFEC(PeriodeVide);
            txt.Valider();
            csv.Valider();
            resultat.Ecritures = ecriture.Numero();
            resultat.Lignes = ecriture.LignesEcrites();
            break;
        }
    } catch (const EGenerationFEC&) {
        throw;
    } catch (const std::exception& e) {
        Echec(TexteErreur(e));
    }
    return resultat;
}
