#include "LectureBruteFEC.h"

#include "EcritureFEC.h"
#include "FbNative.h"
#include "SqlParams.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace Firebird;

namespace {

// The fields of a fetched message, in place.
class Message {
public:
    Message(ThrowStatusWrapper& W, IMessageMetadata* Meta)
        : tampon_(Meta->getMessageLength(&W))
    {
        for (unsigned i = 0; i < Meta->getCount(&W); ++i)
            champs_.push_back({Meta->getType(&W, i) & ~1u, Meta->getOffset(&W, i), Meta->getNullOffset(&W, i)});
    }
    unsigned char* Tampon() { return tampon_.data(); }
    bool Nul(unsigned i) const { return fb::readAt<short>(tampon_.data() + champs_[i].nul) != 0; }
    std::string_view Texte(unsigned i) const
    {
        if (Nul(i))
            return {};
        const unsigned char* p = tampon_.data() + champs_[i].decalage;
        return {reinterpret_cast<const char*>(p + 2), fb::readAt<unsigned short>(p)};
    }
    long long Entier(unsigned i) const
    {
        const unsigned char* p = tampon_.data() + champs_[i].decalage;
        return champs_[i].type == SQL_SHORT ? fb::readAt<short>(p) : fb::readAt<ISC_LONG>(p);
    }
    double Reel(unsigned i) const { return Nul(i) ? 0 : fb::readAt<double>(tampon_.data() + champs_[i].decalage); }
    ISC_DATE Date(unsigned i) const { return fb::readAt<ISC_DATE>(tampon_.data() + champs_[i].decalage); }

private:
    struct Champ {
        unsigned type, decalage, nul;
    };
    std::vector<Champ> champs_;
    std::vector<unsigned char> tampon_;
};

class Sortie {
public:
    explicit Sortie(const QString& Chemin)
        : fichier_(std::fopen(Chemin.toLocal8Bit().constData(), "wb"))
    {
        if (!fichier_)
            throw std::runtime_error("fichier de la lecture brute");
        texte_.reserve(Taille + 4096);
    }
    ~Sortie()
    {
        std::fwrite(texte_.data(), 1, texte_.size(), fichier_);
        std::fclose(fichier_);
    }
    std::string& Texte() { return texte_; }
    void Vider()
    {
        if (texte_.size() >= Taille) {
            std::fwrite(texte_.data(), 1, texte_.size(), fichier_);
            texte_.clear();
        }
    }

private:
    static constexpr size_t Taille = 1 << 20;
    std::FILE* fichier_;
    std::string texte_;
};

void Montant(std::string& S, double M)
{
    long long c = std::llround(M * 100);
    if (c < 0) {
        S += '-';
        c = -c;
    }
    char chiffres[24];
    S.append(chiffres, std::to_chars(chiffres, chiffres + sizeof chiffres, c / 100).ptr);
    S += ',';
    S += static_cast<char>('0' + c % 100 / 10);
    S += static_cast<char>('0' + c % 10);
}

using TNoms = std::unordered_map<std::string, std::string>;

TNoms Noms(ThrowStatusWrapper& W, IAttachment* Att, ITransaction* Tra, const char* Sql)
{
    TNoms noms;
    IStatement* s = Att->prepare(&W, Tra, 0, Sql, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = s->getOutputMetadata(&W);
    Message m(W, meta);
    IResultSet* r = s->openCursor(&W, Tra, nullptr, nullptr, meta, 0);
    while (r->fetchNext(&W, m.Tampon()) == IStatus::RESULT_OK)
        noms.emplace(m.Texte(0), m.Texte(1));
    r->close(&W);
    meta->release();
    s->free(&W);
    return noms;
}

} // namespace

long long LectureBruteFEC(const QString& Base, const QDate& Debut, const QDate& Fin, const QString& Txt, const QString& Csv)
{
    fb::Status etat;
    ThrowStatusWrapper& w = etat.w;
    IAttachment* att = nullptr;
    ITransaction* tra = nullptr;
    long long lignes = 0;
    try {
        IUtil* util = fb::master()->getUtilInterface();
        IXpbBuilder* dpb = util->getXpbBuilder(&w, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&w, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&w, isc_dpb_lc_ctype, "UTF8");
        const QByteArray chemin = Base.toUtf8();
        att = fb::master()->getDispatcher()->attachDatabase(&w, chemin.constData(), dpb->getBufferLength(&w), dpb->getBuffer(&w));
        dpb->dispose();
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
        tra = att->startTransaction(&w, sizeof tpb, tpb);
        const TNoms journaux = Noms(w, att, tra, "SELECT JOURNAL, LIBELLE_JOURNAL FROM JOURNAUX");
        const TNoms comptes = Noms(w, att, tra, "SELECT NUMERO, NOM_A_AFFICHER FROM PLAN_COMPTABLE");
        const TNoms clients = Noms(w, att, tra, "SELECT CLI_CODE, CLI_RAISOC FROM CLIENT");

        const QByteArray sql = ParseSqlParams(SqlLignesFEC).sql.toUtf8();
        IStatement* s = att->prepare(&w, tra, 0, sql.constData(), SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* entree = s->getInputMetadata(&w);
        std::vector<unsigned char> parametres(entree->getMessageLength(&w), 0);
        const ISC_DATE bornes[2] = {util->encodeDate(Debut.year(), Debut.month(), Debut.day()),
            util->encodeDate(Fin.addDays(1).year(), Fin.addDays(1).month(), Fin.addDays(1).day())};
        for (unsigned i = 0; i < 2; ++i) {
            const ISC_TIMESTAMP t = {bornes[i], 0};
            std::memcpy(parametres.data() + entree->getOffset(&w, i), &t, sizeof t);
        }
        IMessageMetadata* sortie = s->getOutputMetadata(&w);
        Message m(w, sortie);
        IResultSet* r = s->openCursor(&w, tra, entree, parametres.data(), sortie, 0);

        Sortie txt(Txt);
        Sortie csv(Csv);
        std::string ligne;
        const auto date = [&](ISC_DATE d) {
            unsigned a = 0, mo = 0, j = 0;
            util->decodeDate(d, &a, &mo, &j);
            char t[8];
            for (unsigned i = 8, reste = a * 10000 + mo * 100 + j; i-- > 0; reste /= 10)
                t[i] = static_cast<char>('0' + reste % 10);
            ligne.append(t, 8);
        };
        const auto nom = [](const TNoms& Noms, std::string_view Code) -> std::string_view {
            const auto n = Noms.find(std::string(Code));
            return n == Noms.end() ? std::string_view() : std::string_view(n->second);
        };
        char nombre[24];
        while (r->fetchNext(&w, m.Tampon()) == IStatus::RESULT_OK) {
            // ID_EXERCICE, ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, MONTANT_DEBIT,
            // MONTANT_CREDIT, CLI_CODE, FOU_CODE, VALIDDATE
            ligne.clear();
            const std::string_view compte = m.Texte(4);
            const std::string_view client = m.Texte(9);
            (((ligne += m.Texte(2)) += '\t') += nom(journaux, m.Texte(2))) += '\t';
            (ligne.append(nombre, std::to_chars(nombre, nombre + sizeof nombre, m.Entier(1)).ptr)) += '\t';
            date(m.Date(3));
            (((ligne += '\t') += compte) += '\t') += nom(comptes, compte);
            if (compte.substr(0, 3) == "411" && !client.empty())
                ((((ligne += "\tC") += client) += "\tC") += nom(clients, client)) += '\t';
            else
                ligne += "\t\t\t";
            (ligne += m.Texte(5)) += '\t';
            date(m.Date(3));
            ((ligne += '\t') += m.Texte(6)) += '\t';
            Montant(ligne, m.Reel(7));
            ligne += '\t';
            Montant(ligne, m.Reel(8));
            ligne += "\t\t\t";
            date(m.Date(11));
            ligne += "\t\t\r\n";
            txt.Texte() += ligne;
            for (char& c : ligne)
                if (c == '\t')
                    c = ';';
            csv.Texte() += ligne;
            txt.Vider();
            csv.Vider();
            ++lignes;
        }
        r->close(&w);
        sortie->release();
        entree->release();
        s->free(&w);
        tra->commit(&w);
        tra = nullptr;
        att->detach(&w);
        att = nullptr;
    } catch (const FbException& e) {
        char texte[1024];
        fb::master()->getUtilInterface()->formatStatus(texte, sizeof texte, e.getStatus());
        if (tra)
            tra->release();
        if (att)
            att->release();
        throw std::runtime_error(texte);
    }
    return lignes;
}
