/*
 * Keeps one table of named processor factories and finds entries in it by exact name. No processor
 * exists until a caller invokes an entry's create.
 */
#include "BenchCases.h"

#include "EmptyProcessor.h"
#include "ProcessorSettings.h"

namespace ov::bench
{

const std::vector<BenchCase>& benchCases()
{
    // Built on the first call and kept until exit, so pointers and references to its entries stay
    // valid.
    static const std::vector<BenchCase> table {
        { "empty", true, [] { return std::make_unique<EmptyProcessor>(); } },
        { "orvik_heaviest", false, []
          {
              auto processor = std::make_unique<OrvikProcessor>();
              ov::test::useHeaviestSettings (*processor);
              return processor;
          } },
        { "orvik_program0", false, [] { return std::make_unique<OrvikProcessor>(); } },
    };
    return table;
}

const BenchCase* findBenchCase (const std::string& name)
{
    for (const auto& c : benchCases())
        if (name == c.name)
            return &c;
    return nullptr;
}

} // namespace ov::bench
