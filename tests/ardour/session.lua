-- Helpers shared by the session scripts: tracks with the plug-in under test, a MIDI tap and a synth;
-- rolling the transport; writing what each tap saw. Loaded with dofile by the scripts beside it.

local S = {}
S.synth_uri = "https://community.ardour.org/node/7596" -- ACE Reasonable Synth, ships with Ardour
S.channel_filter_uri = "http://gareus.org/oss/lv2/midifilter#onechannelfilter" -- x42's MIDI Simple Channel Filter
S.tap_name = "Orvik Test MIDI Tap"
S.sample_rate = 48000
local TRS = ARDOUR.TransportRequestSource.TRS_UI

function S.fail (script, message)
	io.stderr:write (script .. ": " .. message .. "\n")
	os.exit (1)
end

function S.settle (ms) ARDOUR.LuaAPI.usleep (ms * 1000) end

-- "VST3:Orvik" or "LV2:https://..." into a format and what Ardour's plug-in lookup takes.
function S.parse_plugin (spec)
	local format, id = string.match (spec, "^(%u+%d?):(.+)$")
	return format, id
end

-- Ardour loads VST3 bundles from its configured path, and only those its scanner has indexed.
function S.use_vst3_path ()
	if os.getenv ("ORVIK_VST3_PATH") then
		ARDOUR.config ():set_plugin_path_vst3 (os.getenv ("ORVIK_VST3_PATH"))
	end
end

-- create_session and load_session start ardour7-lua's Dummy backend with its systemic latency, so a
-- track runs ahead of the playhead and rolls start with a latency pre-roll, as with a sound card.
-- (Choosing the backend by hand beforehand leaves its ports without latency.)
function S.expect_dummy_backend (script)
	if AudioEngine:current_backend_name () ~= "Dummy" then
		S.fail (script, "expected the Dummy backend, got " .. AudioEngine:current_backend_name ())
	end
end

function S.set_tempo (beats_per_minute)
	local map = Temporal.TempoMap.fetch_writable ()
	map:set_tempo (Temporal.Tempo (beats_per_minute, beats_per_minute, 4), Temporal.timepos_t (0))
	Temporal.TempoMap.update (map)
end

local function insert (script, track, processor, index, what)
	if processor:isnil () then S.fail (script, "could not load " .. what) end
	if not track:add_processor_by_index (processor, index, nil, true) then
		S.fail (script, "could not insert " .. what)
	end
end

-- A MIDI track named after the plug-in's format: the plug-in, the tap, the synth.
function S.add_sequencer_track (script, format, id)
	-- 7.3 crashes on a nil instrument; an empty plug-in info means "none".
	local no_instrument = ARDOUR.LuaAPI.new_plugin_info ("", ARDOUR.PluginType.VST3)
	local tracks = Session:new_midi_track (
		ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1), ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
		false, no_instrument, nil, nil, 1, format, ARDOUR.PresentationInfo.max_order,
		ARDOUR.TrackMode.Normal, false, false)
	if tracks:empty () then S.fail (script, "could not create a MIDI track") end
	local track = tracks:front ()
	insert (script, track, ARDOUR.LuaAPI.new_plugin (Session, id, ARDOUR.PluginType[format], ""), 0,
	        format .. " plug-in '" .. id .. "'")
	insert (script, track, ARDOUR.LuaAPI.new_luaproc (Session, S.tap_name), 1,
	        "the MIDI tap (is midi-tap.lua in the scripts folder?)")
	insert (script, track, ARDOUR.LuaAPI.new_plugin (Session, S.synth_uri, ARDOUR.PluginType.LV2, ""), 2,
	        "ACE Reasonable Synth")
	return track
end

-- A MIDI bus "Ch N" that plays one channel of a track's MIDI output, as a musician routes one head to a
-- synth of its own: the track's MIDI output into the bus, which holds x42's MIDI Simple Channel Filter
-- passing channel N only, the MIDI tap and a synth. Returns it as a sequencer (the filter as its plug-in).
function S.add_channel_bus (script, source, channel)
	local no_instrument = ARDOUR.LuaAPI.new_plugin_info ("", ARDOUR.PluginType.VST3)
	local routes = Session:new_midi_route (nil, 1, "Ch " .. channel, false, no_instrument, nil,
	                                       ARDOUR.PresentationInfo.Flag.MidiBus, ARDOUR.PresentationInfo.max_order)
	if routes:empty () then S.fail (script, "could not create a MIDI bus") end
	local bus = routes:front ()
	local filter = ARDOUR.LuaAPI.new_plugin (Session, S.channel_filter_uri, ARDOUR.PluginType.LV2, "")
	insert (script, bus, filter, 0, "x42's MIDI Simple Channel Filter (package x42-plugins)")
	-- The filter's controls are its latency output, then the channel it passes.
	if not ARDOUR.LuaAPI.set_processor_param (filter, 1, channel) then S.fail (script, "could not set the filter's channel") end
	insert (script, bus, ARDOUR.LuaAPI.new_luaproc (Session, S.tap_name), 1, "the MIDI tap")
	insert (script, bus, ARDOUR.LuaAPI.new_plugin (Session, S.synth_uri, ARDOUR.PluginType.LV2, ""), 2, "ACE Reasonable Synth")
	if source:output ():midi (0):connect (bus:input ():midi (0):name ()) ~= 0 then
		S.fail (script, "could not connect " .. source:name () .. " to the bus of channel " .. channel)
	end
	return { format = "Ch " .. channel, track = bus, plugin = filter,
	         shmem = bus:nth_plugin (1):to_insert ():plugin (0):to_luaproc ():shmem () }
end

-- What a track of add_sequencer_track holds: { format, track, plugin, shmem }.
function S.sequencer_of (script, track)
	local plugin = track:nth_plugin (0)
	local tap = track:nth_plugin (1)
	if plugin:isnil () or tap:isnil () or tap:name () ~= S.tap_name then
		S.fail (script, "track '" .. track:name () .. "' does not hold the plug-in and the MIDI tap")
	end
	return { format = track:name (), track = track, plugin = plugin,
	         shmem = tap:to_insert ():plugin (0):to_luaproc ():shmem () }
end

-- A parameter of the plug-in as Ardour controls it, by its host name ("Key") and its ID ("root"). A VST3
-- plug-in's parameters are numbered controls with normalised values; an LV2 plug-in made with JUCE states
-- its parameters as properties ("patch:writable"), which Ardour offers as property controls in the
-- parameter's own units.
local function parameter_control (sequencer, name, id)
	if sequencer.format == "VST3" then
		local plugin = sequencer.plugin:to_insert ():plugin (0)
		for i = 0, plugin:parameter_count () - 1 do
			if plugin:parameter_label (i) == name then return { index = i } end
		end
		return nil
	end
	local automatable = sequencer.plugin:to_automatable ()
	for parameter in automatable:all_automatable_params ():iter () do
		local control = automatable:automation_control (parameter, false)
		if string.match (control:name (), ":" .. id .. "$") then return { control = control } end
	end
	return nil
end

-- Sets a parameter: `value` in its own units for an LV2 plug-in, `normalised` (0..1) for a VST3 one.
function S.set_parameter (sequencer, name, id, value, normalised)
	local parameter = parameter_control (sequencer, name, id)
	if not parameter then return false end
	if parameter.control then
		parameter.control:set_value (value, PBD.GroupControlDisposition.NoGroup)
		return true
	end
	return ARDOUR.LuaAPI.set_processor_param (sequencer.plugin, parameter.index, normalised)
end

function S.get_parameter (sequencer, name, id)
	local parameter = parameter_control (sequencer, name, id)
	if not parameter then return "none" end
	if parameter.control then return parameter.control:get_value () end
	return (ARDOUR.LuaAPI.get_processor_param (sequencer.plugin, parameter.index, true))
end

-- The key, as state-save.lua sets it: the VST3 takes its normalised value, the LV2 its own.
function S.set_key (sequencer, value)
	return S.set_parameter (sequencer, "Key", "root", value, value)
end

function S.get_key (sequencer)
	return S.get_parameter (sequencer, "Key", "root")
end

-- Puts heads A to D on the given MIDI channels (1..16) through Ardour's controls of the plug-in.
function S.set_head_channels (sequencer, channels)
	for head, channel in ipairs (channels) do
		local letter = string.sub ("ABCD", head, head)
		if not S.set_parameter (sequencer, "Head " .. letter .. " Channel", "h" .. head .. "_ch", channel, (channel - 1) / 15) then
			return false
		end
	end
	return true
end

local function peak_of (track)
	local meter = track:peak_meter ()
	return math.max (meter:meter_level (0, ARDOUR.MeterType.MeterPeak),
	                 meter:meter_level (1, ARDOUR.MeterType.MeterPeak))
end

-- Rolls from position 0 for the given wall-clock time with every tap armed; returns the peak level
-- per sequencer.
function S.roll (sequencers, seconds)
	local peaks = {}
	Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, TRS)
	S.settle (300)
	for i, s in ipairs (sequencers) do
		s.plugin:to_insert ():clear_stats ()
		s.shmem:atomic_set_int (1, 1)
		peaks[i] = 0
	end
	Session:request_roll (TRS)
	local start = ARDOUR.LuaAPI.monotonic_time ()
	while ARDOUR.LuaAPI.monotonic_time () - start < seconds * 1e6 do
		S.settle (50)
		for i, s in ipairs (sequencers) do peaks[i] = math.max (peaks[i], peak_of (s.track)) end
	end
	Session:request_stop (false, false, TRS)
	S.settle (300)
	for _, s in ipairs (sequencers) do s.shmem:atomic_set_int (1, 0) end
	S.settle (50)
	return peaks
end

-- The facts of a roll and every call and MIDI event the tap logged, for compare_notes.py.
function S.write_capture (script, path, sequencer, bpm, peak, extra_facts)
	local out = io.open (path, "w")
	if not out then S.fail (script, "cannot write " .. path) end
	local facts = {
		{ "format", sequencer.format },
		{ "backend", AudioEngine:current_backend_name () },
		{ "rate", Session:nominal_sample_rate () },
		{ "period", Session:get_block_size () },
		{ "bpm", bpm },
		{ "latency", sequencer.track:playback_latency (false) },
		{ "preroll", Session:worst_latency_preroll () },
		{ "peak", peak },
	}
	-- The plug-in's processing time per call during the roll, in microseconds.
	local measured, stats = sequencer.plugin:to_insert ():get_stats (0, 0, 0, 0)
	if measured then
		table.insert (facts, { "dsp_us", string.format ("%d %d %.1f %.1f", stats[1], stats[2], stats[3], stats[4]) })
	end
	for _, fact in ipairs (extra_facts or {}) do table.insert (facts, fact) end
	for _, fact in ipairs (facts) do out:write (fact[1], " ", tostring (fact[2]), "\n") end

	local kinds = { [1] = "call", [2] = "event" }
	local shmem = sequencer.shmem
	local count = shmem:atomic_get_int (0)
	local mem = shmem:to_int (0):array ()
	for i = 0, count - 1 do
		local base = 2 + i * 5
		out:write (kinds[mem[base + 1]], " ", mem[base + 2], " ", mem[base + 3], " ", mem[base + 4], " ", mem[base + 5], "\n")
	end
	out:close ()
end

return S
