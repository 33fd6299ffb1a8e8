#pragma once
// The ticker: program.ticker.tickerText scrolls from right to left along row 25, one
// pixel per call, while the program waits for input.
namespace glossomat {

struct Program;

constexpr int TickerStep = 1;     // scroll one pixel, every eighth step the next character
constexpr int TickerSave = 2;     // grab the bottom line into savedLineImage
constexpr int TickerRestore = 3;  // put it back

// Does nothing at all when tickerText is empty.
void stepTicker(Program& program, int request);

}  // namespace glossomat
