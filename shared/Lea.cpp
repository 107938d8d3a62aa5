/*
 * Reduces bytes to sixteen 32-bit words and converts such digests to and from hexadecimal text.
 * Hash starts from LEAInitialState and hands 64-byte blocks in order to LEAInternal, which changes
 * the digest in place, so each block works on what the previous ones left. HashStr encodes a text
 * before hashing it, and MotDePasseConforme compares the resulting text with a stored one. LEASize
 * settles at compile time how many words the text form and SameHash cover; the digest itself
 * always has sixteen.
 */
#include "Lea.h"

#include "Windows1252.h"

#include <algorithm>
#include <bit>

namespace {

// Length of the text form in hexadecimal characters, and bytes compared, for each LEASize.
constexpr std::array<int, 10> LongueursTexte = {8, 16, 24, 32, 40, 48, 56, 64, 96, 128};
// Each entry is half of the one at the same index in LongueursTexte, as a byte takes two
// hexadecimal characters; the two tables must stay in step.
constexpr std::array<int, 10> OctetsCompares = {4, 8, 12, 16, 20, 24, 28, 32, 48, 64};
static_assert(LEASize >= 0 && LEASize < 10);

// Eight characters or four bytes make one word, so LEASize 3 gives 32 / 8 = 4 words of text and 16
// / 4 = 4 words compared.
constexpr int MotsTexte = LongueursTexte[LEASize] / 8;
constexpr int MotsCompares = OctetsCompares[LEASize] / 4;

// The initial state and then T are the successive outputs of the xorshift generator
// x ^= x << 13; x ^= x >> 17; x ^= x << 5 (32-bit words), seeded with 0x4C454131: its period is
// 2^32 - 1, so the 272 words are distinct and none is 0. T holds outputs 17 to 272.
constexpr std::array<quint32, 256> T = {
    0x78D116E7,
    0x1BB6A7C1,
    0x2692ECA6,
    0x1BC43585,
    0x33EFBCDF,
    0x4AF3E245,
    0xE1D07A18,
    0x3CF2A771,
    0x6B8ADC9F,
    0x333DB6F3,
    0x39911442,
    0x7832600E,
    0xB244F8F7,
    0x861BC51A,
    0x29A7B286,
    0x2114B2DD,
    0x5EA6663A,
    0xDE4C8E4A,
    0xBF38D888,
    0x2118D91C,
    0x7D53C421,
    0xBF2B3F8A,
    0xC3986F07,
    0x0165EF5B,
    0x2D54F29C,
    0xD3E248FF,
    0xC54155A1,
    0x1155493B,
    0xB63CD542,
    0xBE04E208,
    0x6AFB966A,
    0x1EED9451,
    0x209BAE22,
    0xFEA7552D,
    0x945D1AAC,
    0xD618A428,
    0x912569A6,
    0xBE27426E,
    0x9B3F823B,
    0x04622767,
    0x51520320,
    0x37F77CDB,
    0xD5E26D4D,
    0x913BAC68,
    0x726D1853,
    0xFD850CE0,
    0xDF3D7F6C,
    0x6AC82784,
    0xA92A8398,
    0xD26619B4,
    0x3B42B29C,
    0xCF318694,
    0x038C55C5,
    0xAFA29ABF,
    0x62559C65,
    0xEAF3C5A9,
    0xDA933DCA,
    0x186E48BF,
    0xFE41C063,
    0x0FF5ABE5,
    0xEBA38281,
    0xE58E0078,
    0x95A345B8,
    0x5F935D72,
    0xB39DEAEC,
    0xD6CDDC0C,
    0xC4C13FEA,
    0x84BDC0F4,
    0xA8C88A05,
    0x8886AEE1,
    0xF60EA9CC,
    0x45D032B7,
    0x33589DF4,
    0x3C27BD67,
    0xBAEC2CE2,
    0xD17E181A,
    0x5DD775A4,
    0xDF162EB5,
    0x42D0F975,
    0xE23086CA,
    0xAFDE487E,
    0xBCE6D9D6,
    0x9C596D38,
    0x8E388D27,
    0x6C187FC9,
    0x1FCCA919,
    0xD71641AE,
    0xFB5249DF,
    0xFF57ED8B,
    0x5E3713F8,
    0x3541F65C,
    0x7AC400B9,
    0xA0B8E7D0,
    0x341587D1,
    0x19135166,
    0x14CAB7D9,
    0x04076EE1,
    0xD2BC7B8C,
    0xE477782A,
    0x65358FF3,
    0x4DBB3756,
    0x416DBD3E,
    0x2F8ACD3B,
    0xB39F538D,
    0x6435303A,
    0x84703543,
    0xD9DA91CF,
    0xF785B3FE,
    0x7EB03363,
    0x63518EAD,
    0x0204FA0F,
    0x35EFC10D,
    0x740EFAAA,
    0xC0260FE7,
    0x3A870E4A,
    0xB28A5E4D,
    0xD133DF6C,
    0xF11F4A63,
    0x1237EF0A,
    0x150DC4C1,
    0x1F23F36B,
    0x489ADA4C,
    0x69B92705,
    0xE66D9489,
    0xCB6F4017,
    0x4EDB8581,
    0xF31CEC34,
    0xBDD13459,
    0xF0116774,
    0x430EA86B,
    0x5673EE2A,
    0x5D61C5D1,
    0xDEA130BC,
    0xEE6F5007,
    0x8999F430,
    0x54EA585F,
    0xE3D7424F,
    0x784A5780,
    0x65F3957D,
    0xFCDBE4B3,
    0x89F55635,
    0x454F122C,
    0x4652F489,
    0x00B8C5E8,
    0x18BCF4AA,
    0x4317007E,
    0xC00AAFB2,
    0x2A680CCC,
    0x55C2BFB4,
    0x44B3EB6E,
    0x0218C7A1,
    0x4771B037,
    0x5F9A790C,
    0x07C5DB71,
    0x29DF01A4,
    0xF4974F71,
    0xB255586D,
    0x32466CE1,
    0x049C528C,
    0x577F28AA,
    0xFF2C027F,
    0x9318640E,
    0x6CA49382,
    0x244131E8,
    0x4DFA2A16,
    0x1FA5270A,
    0xD3C36FA8,
    0x78F026D3,
    0xF9656006,
    0xF9D4DC34,
    0x281FCEBD,
    0xE8C8CD79,
    0xDD952C8A,
    0x788E4188,
    0xA75C2337,
    0x446087EA,
    0xC7205924,
    0x4C935BE6,
    0xDA1E8A31,
    0x604D5C3D,
    0xB299A2D8,
    0x5E9ED699,
    0x0DFB235F,
    0x5B8E0577,
    0xFF35B407,
    0x7F1B6B7D,
    0x5CEC8AA7,
    0x7AB9831B,
    0x118208B6,
    0x4208FF7C,
    0xE10D606F,
    0xED147B0F,
    0x2CC0EC95,
    0x1B18D3BC,
    0x2C85326B,
    0xD3CAF6EF,
    0x2FFD5CE4,
    0x08524454,
    0x5BC46338,
    0x23C215C9,
    0x4E1BABF4,
    0x57C3FE86,
    0x2A767B6F,
    0x4666D5A2,
    0x0689A2AB,
    0x6947A365,
    0x3842F3F0,
    0xA1A4DD2E,
    0x7A2105EE,
    0x0901FCA0,
    0xE4291AAA,
    0x28FB1B94,
    0x3ABE7450,
    0x72B5C70A,
    0x80C8A620,
    0x159168E6,
    0x293B20A0,
    0xE8CFC0D7,
    0x0A703F1D,
    0xBFE0A354,
    0xDAC4A4B1,
    0x8406D098,
    0x9CAA0DD2,
    0x7F14481A,
    0x34F91131,
    0xCD38719E,
    0xA271D37B,
    0x9BC111F4,
    0x86066C6B,
    0x3AEE1C6E,
    0xD517BB3F,
    0x6C790AE7,
    0xE99C42D5,
    0x591C94F6,
    0xBBC417D7,
    0x1EE38248,
    0xBBFC16BD,
    0x1C5EEF28,
    0xF6CA7155,
    0xA4F12985,
    0xB9F8E5C5,
    0x0D42FBC5,
    0x157429D8,
    0x99A35E1F,
    0xBE7822CF,
    0xFE12643F,
    0xE02E73D5,
    0xE4CC5B1F,
    0x9A5E15C8,
    0x44000EDB,
    0xFEB2CAF6,
    0x5A677900,
    0x1DA357C3,
    0x9C3A81AE,
    0x4DEBD289,
    0xC0E7C3D4,
};

// A rotation, not a shift: the bits pushed out on the left come back on the right, so 0x80000001
// by 1 gives 0x00000003. A count of 0 returns V unchanged, which the table of the passes and G
// both rely on.
quint32 RShl(quint32 V, int N)
{
    return std::rotl(V, N);
}

// In this and the next three functions, additions wrap modulo 2^32, which unsigned arithmetic
// guarantees and the digest depends on; a wider or signed type would change the results.
quint32 E(quint32 A, quint32 B, quint32 C, quint32 D)
{
    return (A ^ B) + (C | D);
}

quint32 F(quint32 A, quint32 B, quint32 C, quint32 D)
{
    return (RShl(B, 5) & (A + C)) ^ ~D;
}

quint32 G(quint32 A, quint32 B, quint32 C, quint32 D)
{
    // The rotation count comes from the data: only the low five bits of B are used, which keeps it
    // within 0 to 31. For example, B = 0x25 rotates by 5.
    return RShl(C + (A | D), static_cast<int>(B & 31));
}

quint32 H(quint32 A, quint32 B, quint32 C, quint32 D)
{
    return ~A ^ (B & (C | ~D));
}

using Melange = quint32 (*)(quint32, quint32, quint32, quint32);

// One update of a pass, on the state word of its rank in Passe; cp and cq pick one of the four
// bytes of the pass's block word.
struct MiseAJour {
    // Mixing function, called with the word being updated, a block word, a table word and another
    // digest word, in that order.
    Melange f;
    // Rank of the block word given to f.
    int xb;
    int cp;
    // Rank of the digest word given to f as its last argument.
    int sd;
    int cq;
    // Left rotation applied to the sum.
    int n;
    // Rank of the digest word added after the rotation, or LuiMeme.
    int sa;
};

// In column sa: the word is added to its own rotation.
constexpr int LuiMeme = -1;

// Row t updates digest word t, so the order of the rows is part of the result: a row reads the new
// value of a word of lower rank and the old value of one of higher rank. The columns xb, sd and n
// each hold 0 to 15 exactly once; through xb, every block word reaches a mixing function once per
// pass.
constexpr std::array<MiseAJour, 16> Passe = {{
    {E, 3, 2, 10, 0, 1, 8},
    {F, 15, 3, 9, 1, 9, 10},
    {G, 2, 2, 4, 2, 6, LuiMeme},
    {H, 12, 1, 3, 3, 8, 0},
    {G, 5, 0, 14, 2, 4, 15},
    {F, 14, 1, 5, 1, 11, 9},
    {E, 0, 2, 11, 0, 0, 7},
    {F, 7, 3, 7, 1, 10, 1},
    {G, 1, 2, 15, 2, 5, 6},
    {H, 6, 1, 12, 3, 15, 4},
    {G, 9, 0, 6, 2, 14, 14},
    {F, 11, 1, 1, 1, 13, LuiMeme},
    {E, 10, 2, 2, 0, 12, 13},
    {F, 4, 3, 13, 1, 3, 5},
    {G, 8, 2, 0, 2, 7, 12},
    {H, 13, 1, 8, 3, 2, 3},
}};

// Gives 0 to 15 for an ASCII hexadecimal digit of either case, such as 10 for 'a' or 'A', and -1
// for any other character, which IsHashString uses as its test.
int ValeurHexa(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

// The first sixteen outputs of the generator of T.
const TLEADigest LEAInitialState = {
    0x68017300,
    0x8A4B5630,
    0xF129E8B6,
    0x4BD69B89,
    0x8C590C9A,
    0x1489559F,
    0xF96FFAC2,
    0xC0C082F9,
    0xC3669C76,
    0x0DE2D442,
    0xBA3D4117,
    0x51EAAB18,
    0x95BC82DC,
    0xB90705CF,
    0x6E67EB10,
    0xF3B1F0D2,
};

void LEAInternal(TLEADigest& Digest, const TLEABlock& Block)
{
    std::array<quint32, 16> X{};
    // The lowest byte comes first whatever the machine's own order: bytes 01 02 03 04 give
    // 0x04030201. The cast keeps the top byte's shift in unsigned arithmetic.
    for (std::size_t i = 0; i < X.size(); ++i)
        X[i] = Block[4 * i] | Block[4 * i + 1] << 8 | Block[4 * i + 2] << 16 | static_cast<quint32>(Block[4 * i + 3]) << 24;
    // Pass r uses the four bytes of block word r as indexes into T, so the sixteen passes go
    // through all 64 bytes. A byte cannot exceed 255, hence no bounds check on the 256 entries.
    for (std::size_t r = 0; r < 16; ++r) {
        const quint8* c = &Block[4 * r];
        for (std::size_t t = 0; t < Passe.size(); ++t) {
            const MiseAJour& m = Passe[t];
            // A reference into the digest: the rows that follow see the new value at once, while
            // the sum below still reads the old one.
            quint32& St = Digest[t];
            const quint32 v = St + m.f(St, X[m.xb], T[c[m.cp]], Digest[m.sd]) + T[c[m.cq]] + X[t];
            St = m.sa == LuiMeme ? v + RShl(v, m.n) : RShl(v, m.n) + Digest[m.sa];
        }
    }
}

TLEADigest Hash(const void* Buffer, std::size_t Size)
{
    const auto* octets = static_cast<const quint8*>(Buffer);
    TLEADigest digest = LEAInitialState;
    // Always one block more than the whole blocks: the last one carries the 0x80 mark, even alone.
    for (std::size_t b = 0; b <= Size; b += 64) {
        // Cleared anew on each turn, so whatever follows the mark in the last block is 0 and not
        // left from the block before.
        TLEABlock bloc{};
        // The loop condition keeps b at or below Size, so this unsigned subtraction cannot wrap.
        // Sizes 0 and 63 take one block; 64 takes two, the second holding only the mark and zeros.
        const std::size_t reste = Size - b;
        if (reste < 64) {
            std::copy_n(octets + b, reste, bloc.begin());
            // reste is at most 63 here, so the mark has room. It also tells a message from the
            // same one followed by zero bytes.
            bloc[reste] = 0x80;
        } else {
            std::copy_n(octets + b, 64, bloc.begin());
        }
        LEAInternal(digest, bloc);
    }
    return digest;
}

TLEADigest HashStr(const QString& S)
{
    const QByteArray octets = VersAnsi(S);
    return Hash(octets.constData(), static_cast<std::size_t>(octets.size()));
}

QString HashToString(const TLEADigest& Digest)
{
    static constexpr char16_t Chiffres[] = u"0123456789ABCDEF";
    QString texte;
    texte.reserve(LongueursTexte[LEASize]);
    // Starts with the top four bits of each word, so the text reads as the number does: 0x1234ABCD
    // gives "1234ABCD", whatever the byte order in memory.
    for (int i = 0; i < MotsTexte; ++i)
        for (int decalage = 28; decalage >= 0; decalage -= 4)
            texte.append(QChar(Chiffres[Digest[i] >> decalage & 0xF]));
    return texte;
}

bool IsHashString(const QString& S)
{
    return S.size() == LongueursTexte[LEASize] && std::all_of(S.cbegin(), S.cend(), [](QChar c) { return ValeurHexa(c) >= 0; });
}

TLEADigest StringToHash(const QString& S)
{
    TLEADigest digest{};
    if (!IsHashString(S))
        return digest;
    // The check above guarantees 32 characters, so the last index read is 8 * 3 + 7 = 31, and no
    // -1 from ValeurHexa can enter a word.
    for (int i = 0; i < MotsTexte; ++i)
        for (int j = 0; j < 8; ++j)
            digest[i] = digest[i] << 4 | static_cast<quint32>(ValeurHexa(S.at(8 * i + j)));
    return digest;
}

bool SameHash(const TLEADigest& A, const TLEADigest& B)
{
    // Covers the same words as the text form, so a digest equals the one read back from its own
    // text even though the words after S3 are lost there.
    return std::equal(A.cbegin(), A.cbegin() + MotsCompares, B.cbegin());
}

bool MotDePasseConforme(const QString& Saisie, const QString& Empreinte)
{
    // Compares texts, case included: the stored one must be in the upper-case form HashToString
    // writes, although IsHashString and StringToHash also take lower case.
    return HashToString(HashStr(Saisie)) == Empreinte;
}
