#pragma once

// Code that runs in every audio block is marked hot: the compiler optimises it for speed and the linker
// keeps it together, so a block that finds its code out of the caches fetches few, adjacent lines and
// pages. Code that runs only on rare events (a start, a stop, a locate) is marked cold and moved out of
// the way.
#if defined(__GNUC__) || defined(__clang__)
    #define OV_HOT_PATH [[gnu::hot]]
    #define OV_COLD_PATH [[gnu::cold, gnu::noinline]]
#else
    #define OV_HOT_PATH
    #define OV_COLD_PATH
#endif
