// The value operations that the interpreter performs most: storing a result into a node's existing
// value, element access of vectors and arrays, and string concatenation.

#include <benchmark/benchmark.h>

#include "engine/values/carray.h"
#include "engine/values/cfvector.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"

using movalt::values::makeValue;

namespace {

constexpr int32_t elementCount = 1000000;

// The evaluator's reuse of a node's Number: the payload copied in place.
void NumberIntoNumberTyped(benchmark::State& state)
{
    auto target = makeValue<CLong>(0);
    auto source = makeValue<CLong>(1);
    for (auto _ : state) {
        target->setValue(source->value());
        benchmark::DoNotOptimize(target.get());
        source->setValue(source->value() + 1);
    }
}
BENCHMARK(NumberIntoNumberTyped);

// The same through the values' general assignment, as code that knows only CType uses it.
void NumberIntoNumberVirtual(benchmark::State& state)
{
    auto target = makeValue<CLong>(0);
    const auto source = makeValue<CLong>(1);
    CType& generic = *target;
    const CType& from = *source;
    for (auto _ : state) {
        generic = from;
        benchmark::DoNotOptimize(target.get());
    }
}
BENCHMARK(NumberIntoNumberVirtual);

void FVectorReadAll(benchmark::State& state)
{
    auto vector = makeValue<CFVector>(elementCount);
    vector->Init(0.0, 1.0);
    const CFVector& v = *vector;
    for (auto _ : state) {
        double sum = 0.0;
        for (int32_t i = 0; i < elementCount; ++i) sum += v[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * elementCount);
}
BENCHMARK(FVectorReadAll);

// The same loop over a plain pointer, the bound that checked access is measured against.
void FVectorReadRawPointer(benchmark::State& state)
{
    auto vector = makeValue<CFVector>(elementCount);
    vector->Init(0.0, 1.0);
    const double* elements = vector->elements();
    for (auto _ : state) {
        double sum = 0.0;
        for (int32_t i = 0; i < elementCount; ++i) sum += elements[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * elementCount);
}
BENCHMARK(FVectorReadRawPointer);

void FVectorWriteAll(benchmark::State& state)
{
    auto vector = makeValue<CFVector>(elementCount);
    CFVector& v = *vector;
    for (auto _ : state) {
        for (int32_t i = 0; i < elementCount; ++i) v[i] = i * 0.5;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * elementCount);
}
BENCHMARK(FVectorWriteAll);

void FVectorWriteRawPointer(benchmark::State& state)
{
    auto vector = makeValue<CFVector>(elementCount);
    double* elements = vector->elements();
    for (auto _ : state) {
        for (int32_t i = 0; i < elementCount; ++i) elements[i] = i * 0.5;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * elementCount);
}
BENCHMARK(FVectorWriteRawPointer);

movalt::values::ValueRef<CArray> arrayOfNumbers()
{
    auto array = makeValue<CArray>();
    for (int32_t i = 0; i < elementCount; ++i) array->add(makeValue<CLong>(i));
    return array;
}

// Reading each element as the evaluator does: the element (checked), then its number.
void ArrayReadAll(benchmark::State& state)
{
    auto array = arrayOfNumbers();
    CArray& a = *array;
    for (auto _ : state) {
        double sum = 0.0;
        for (int32_t i = 0; i < elementCount; ++i) sum += a[i]->AsDouble();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * elementCount);
}
BENCHMARK(ArrayReadAll);

// Writing a Number into each existing Number element (the value reuse of element assignment).
void ArrayWriteAll(benchmark::State& state)
{
    auto array = arrayOfNumbers();
    CArray& a = *array;
    const auto value = makeValue<CLong>(7);
    for (auto _ : state) {
        for (int32_t i = 0; i < elementCount; ++i) *a[i] = *value;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * elementCount);
}
BENCHMARK(ArrayWriteAll);

// Building an array element by element.
void ArrayAppend(benchmark::State& state)
{
    for (auto _ : state) {
        auto array = makeValue<CArray>();
        for (int32_t i = 0; i < elementCount; ++i) array->add(makeValue<CLong>(i));
        benchmark::DoNotOptimize(array.get());
    }
    state.SetItemsProcessed(state.iterations() * elementCount);
}
BENCHMARK(ArrayAppend)->Unit(benchmark::kMillisecond);

// "ab" + "cd" into a node's existing String: the buffer is reused.
void ConcatenateIntoExisting(benchmark::State& state)
{
    const auto left = makeValue<CString>("walking speed: ");
    const auto right = makeValue<CString>("1.35 m/s");
    auto result = makeValue<CString>("");
    for (auto _ : state) {
        result->setText(left->text());
        result->appendText(right->text());
        benchmark::DoNotOptimize(result->data());
    }
}
BENCHMARK(ConcatenateIntoExisting);

// The same with a new String for every result.
void ConcatenateIntoNew(benchmark::State& state)
{
    const auto left = makeValue<CString>("walking speed: ");
    const auto right = makeValue<CString>("1.35 m/s");
    for (auto _ : state) {
        auto result = makeValue<CString>(left->text());
        result->appendText(right->text());
        benchmark::DoNotOptimize(result->data());
    }
}
BENCHMARK(ConcatenateIntoNew);

// s := s + "x" repeated: a text that grows by appending in place.
void GrowByAppending(benchmark::State& state)
{
    for (auto _ : state) {
        auto text = makeValue<CString>("");
        for (int i = 0; i < 10000; ++i) text->appendText("x");
        benchmark::DoNotOptimize(text->data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(GrowByAppending);

}  // namespace
