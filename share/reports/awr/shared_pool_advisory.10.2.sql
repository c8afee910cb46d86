--| The shared pool advisory at the end snapshot: for each pool size (in MB) the instance simulated, the
--| library cache memory and objects it would hold, the parse time it would save and the load time
--| it would spend compared with the current size (factors 1). A flat curve above the current size
--| means a larger shared pool would not help.
select a.shared_pool_size_for_estimate,
       round(a.shared_pool_size_factor, 2) "Size Factor",
       a.estd_lc_size "Estd Library Cache Size (MB)",
       a.estd_lc_memory_objects "Estd Library Cache Objects",
       a.estd_lc_time_saved "Estd Time Saved (s)",
       round(a.estd_lc_time_saved_factor, 4) "Estd Time Saved Factor",
       a.estd_lc_load_time "Estd Load Time (s)",
       round(a.estd_lc_load_time_factor, 4) "Estd Load Time Factor",
       a.estd_lc_memory_object_hits "Estd Object Hits"
  from dba_hist_shared_pool_advice a
 where a.dbid = :pDbId
   and a.instance_number = :pInstNum
   and a.snap_id = :pEndSnap
 order by a.shared_pool_size_for_estimate
