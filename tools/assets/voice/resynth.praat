# Gives syllables their tones. For each one the pulses of a cross-correlation point process carry the
# overlap-add resynthesis, five pitch points lie evenly over the voiced span (its longest run of pulses), and
# that span is stretched.
# usage: praat --run resynth.praat JOBS
# JOBS is a text file with one syllable a line: IN.wav OUT.wav SECONDS HZ1 HZ2 HZ3 HZ4 HZ5, separated by tabs.
form Resynthesis
    sentence jobs
endform

# Pulses further apart than this (s) end a voiced run: half a period at the 75 Hz floor past one period.
# The longest run is the voiced span; a wider gap lets creak or breath at an edge spoil the contour.
maxGap = 1.5 / 75

lines = Read Strings from raw text file: jobs$
count = Get number of strings
for job to count
    selectObject: lines
    line$ = Get string: job
    @split: line$
    if split.count <> 8
        exitScript: "want 8 fields in job line ", job, " of ", jobs$
    endif
    @resynthesize: split.field$[1], split.field$[2], number(split.field$[3]), number(split.field$[4]),
    ... number(split.field$[5]), number(split.field$[6]), number(split.field$[7]), number(split.field$[8])
endfor
removeObject: lines

procedure split: .line$
    .count = 0
    .rest$ = .line$
    while .rest$ <> ""
        .count += 1
        .at = index(.rest$, tab$)
        if .at = 0
            .field$[.count] = .rest$
            .rest$ = ""
        else
            .field$[.count] = left$(.rest$, .at - 1)
            .rest$ = mid$(.rest$, .at + 1, length(.rest$))
        endif
    endwhile
endproc

procedure resynthesize: .in$, .out$, .seconds, .hz1, .hz2, .hz3, .hz4, .hz5
    # The unvoiced stretches of the resynthesis use random numbers: seeding them for each syllable makes its
    # sound the same whatever else the run holds.
    random_initializeWithSeedUnsafelyButPredictably: 1
    .sound = Read from file: .in$
    .duration = Get total duration
    .pulses = To PointProcess (periodic, cc): 75, 260
    .count = Get number of points
    if .count < 2
        exitScript: "no voiced part in ", .in$
    endif
    .runStart = Get time from index: 1
    .bestStart = .runStart
    .bestEnd = .runStart
    .previous = .runStart
    for .i from 2 to .count
        .t = Get time from index: .i
        if .t - .previous > maxGap
            .runStart = .t
        endif
        if .t - .runStart > .bestEnd - .bestStart
            .bestStart = .runStart
            .bestEnd = .t
        endif
        .previous = .t
    endfor
    if .bestEnd - .bestStart < 0.03
        exitScript: "voiced run too short in ", .in$
    endif

    selectObject: .sound
    .manipulation = To Manipulation: 0.01, 75, 260
    selectObject: .manipulation, .pulses
    Replace pulses

    .contour = Create PitchTier: "contour", 0, .duration
    .step = (.bestEnd - .bestStart) / 4
    Add point: .bestStart, .hz1
    Add point: .bestStart + .step, .hz2
    Add point: .bestStart + 2 * .step, .hz3
    Add point: .bestStart + 3 * .step, .hz4
    Add point: .bestEnd, .hz5
    selectObject: .manipulation, .contour
    Replace pitch tier

    .factor = .seconds / (.bestEnd - .bestStart)
    .stretch = Create DurationTier: "stretch", 0, .duration
    Add point: .bestStart - 0.0005, 1
    Add point: .bestStart, .factor
    Add point: .bestEnd, .factor
    Add point: .bestEnd + 0.0005, 1
    selectObject: .manipulation, .stretch
    Replace duration tier

    selectObject: .manipulation
    .result = Get resynthesis (overlap-add)
    .peak = Get absolute extremum: 0, 0, "None"
    if .peak > 0.98
        Scale peak: 0.98
    endif
    Save as WAV file: .out$
    removeObject: .sound, .pulses, .manipulation, .contour, .stretch, .result
endproc
