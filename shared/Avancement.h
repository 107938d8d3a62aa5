#pragma once
// Item i of n done, as the percentage the wait windows show.

// Rounded to the nearest whole percent, halves to the even neighbour; 0 when there is nothing to do.
int PourcentageAvancement(int item, int count);
