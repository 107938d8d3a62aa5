#include "Avancement.h"

int PourcentageAvancement(int item, int count)
{
    if (count <= 0)
        return 0;
    const long long produit = static_cast<long long>(item) * 100;
    long long quotient = produit / count;
    const long long reste2 = (produit % count) * 2;
    if (reste2 > count || (reste2 == count && quotient % 2 != 0))
        ++quotient;
    return static_cast<int>(quotient);
}
