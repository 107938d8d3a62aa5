/*
 * Runs a list of queries directly on Firebird's object interface, inside one read-only
 * transaction, and returns the total number of rows fetched. For each query the named parameters
 * become positions, their values are laid out in an input message as the prepared statement
 * describes it, and the rows are fetched into a single reused buffer that is counted but not
 * decoded. Engine errors come out as std::runtime_error carrying the engine's text.
 */
#include "LectureBrute.h"

#include "FbNative.h"
#include "SqlParams.h"

#include <QDateTime>

#include <cstring>
#include <stdexcept>

using namespace Firebird;

namespace {

// The first match wins, whatever its case; a name without a value throws instead of being sent as
// null.
QVariant Valeur(const TLectureBrute& Lecture, const QString& Nom)
{
    for (const auto& [nom, valeur] : Lecture.Valeurs)
        if (nom.compare(Nom, Qt::CaseInsensitive) == 0)
            return valeur;
    throw std::runtime_error("paramètre sans valeur : " + Nom.toStdString());
}

ISC_DATE Jour(IUtil* Util, const QDate& D)
{
    return Util->encodeDate(unsigned(D.year()), unsigned(D.month()), unsigned(D.day()));
}

// The value into its slot of the input message, as the statement describes it.
void Ecrire(ThrowStatusWrapper& W, IUtil* Util, IMessageMetadata* Meta, unsigned I, const QVariant& V, unsigned char* Message)
{
    unsigned char* p = Message + Meta->getOffset(&W, I);
    // Firebird reads -1 in the indicator as null; the value's own bytes then keep the zeros the
    // buffer was created with.
    short nul = V.isNull() ? -1 : 0;
    std::memcpy(Message + Meta->getNullOffset(&W, I), &nul, sizeof nul);
    if (nul)
        return;
    const unsigned longueur = Meta->getLength(&W, I);
    // The low bit of a type code only says that the column is nullable, so 449 is handled as
    // SQL_VARYING, 448.
    switch (Meta->getType(&W, I) & ~1u) {
    case SQL_TIMESTAMP: {
        const QDateTime t = V.typeId() == QMetaType::QDate ? V.toDate().startOfDay() : V.toDateTime();
        const QTime h = t.time();
        // The last argument counts ten-thousandths of a second: 250 ms become 2500.
        const ISC_TIMESTAMP ts = {Jour(Util, t.date()), Util->encodeTime(unsigned(h.hour()), unsigned(h.minute()), unsigned(h.second()), unsigned(h.msec()) * 10)};
        std::memcpy(p, &ts, sizeof ts);
        break;
    }
    case SQL_TYPE_DATE: {
        const ISC_DATE d = Jour(Util, V.toDate());
        std::memcpy(p, &d, sizeof d);
        break;
    }
    case SQL_VARYING: {
        // A two-byte length precedes the text, so "abc" is stored as 3 and then its bytes from p +
        // 2.
        const QByteArray octets = V.toString().toUtf8().left(int(longueur));
        const unsigned short n = static_cast<unsigned short>(octets.size());
        std::memcpy(p, &n, sizeof n);
        std::memcpy(p + 2, octets.constData(), n);
        break;
    }
    case SQL_TEXT: {
        const QByteArray octets = V.toString().toUtf8().left(int(longueur));
        // A fixed-length field is padded with spaces: "FA" in four bytes ends with two of them.
        std::memset(p, ' ', longueur);
        std::memcpy(p, octets.constData(), size_t(octets.size()));
        break;
    }
    case SQL_SHORT: {
        const short n = static_cast<short>(V.toInt());
        std::memcpy(p, &n, sizeof n);
        break;
    }
    case SQL_LONG: {
        const ISC_LONG n = V.toInt();
        std::memcpy(p, &n, sizeof n);
        break;
    }
    case SQL_INT64: {
        const ISC_INT64 n = V.toLongLong();
        std::memcpy(p, &n, sizeof n);
        break;
    }
    case SQL_DOUBLE: {
        const double n = V.toDouble();
        std::memcpy(p, &n, sizeof n);
        break;
    }
    default:
        throw std::runtime_error("type de paramètre non pris en charge");
    }
}

long long Lire(ThrowStatusWrapper& W, IAttachment* Att, ITransaction* Tra, const TLectureBrute& Lecture)
{
    IUtil* util = fb::master()->getUtilInterface();
    const ParsedSql analyse = ParseSqlParams(Lecture.Sql);
    const QByteArray texte = analyse.sql.toUtf8();
    IStatement* s = Att->prepare(&W, Tra, 0, texte.constData(), SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* entree = s->getInputMetadata(&W);
    IMessageMetadata* sortie = s->getOutputMetadata(&W);
    std::vector<unsigned char> parametres(entree->getMessageLength(&W), 0);
    // Each position leads to its name through slots, so a name used twice in the text is written
    // twice: slots 0, 1, 0 give the first value again at the third position.
    for (unsigned i = 0; i < entree->getCount(&W); ++i)
        Ecrire(W, util, entree, i, Valeur(Lecture, analyse.names[analyse.slots[i]]), parametres.data());
    std::vector<unsigned char> ligne(sortie->getMessageLength(&W), 0);
    long long lignes = 0;
    // This kind of statement hands back its single output row from execute, without a cursor, and
    // counts as one row.
    if (s->getType(&W) == isc_info_sql_stmt_exec_procedure) {
        s->execute(&W, Tra, entree, parametres.data(), sortie, ligne.data());
        lignes = 1;
    } else {
        IResultSet* r = s->openCursor(&W, Tra, entree, parametres.data(), sortie, 0);
        // A negative limit reads to the end. The limit is tested before the fetch, so a limit of
        // 10 never asks for an eleventh row.
        while ((Lecture.Lignes < 0 || lignes < Lecture.Lignes) && r->fetchNext(&W, ligne.data()) == IStatus::RESULT_OK)
            ++lignes;
        r->close(&W);
    }
    sortie->release();
    entree->release();
    s->free(&W);
    return lignes;
}

} // namespace

long long LectureBrute(fb::Attachment& Attachement, const std::vector<TLectureBrute>& Lectures)
{
    fb::Status etat;
    ThrowStatusWrapper& w = etat.w;
    IAttachment* att = fb::Native::attachment(Attachement);
    ITransaction* tra = nullptr;
    long long lignes = 0;
    try {
        // Read committed with record versions and no wait: a row being changed elsewhere is read
        // in its last committed version instead of blocking the run.
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
        tra = att->startTransaction(&w, sizeof tpb, tpb);
        for (const TLectureBrute& lecture : Lectures)
            lignes += Lire(w, att, tra, lecture);
        tra->commit(&w);
    } catch (const FbException& e) {
        char texte[1024];
        fb::master()->getUtilInterface()->formatStatus(texte, sizeof texte, e.getStatus());
        // Still null when startTransaction itself failed, in which case there is nothing to
        // release.
        if (tra)
            tra->release();
        throw std::runtime_error(texte);
    }
    return lignes;
}
