--| The shared pool advisory at the end snapshot: for a range of shared pool sizes (size factor 1 is
--| the current size), the estimated library cache size and objects, the parse time it would save and
--| the library cache object hits. Where the time saved stops growing, more shared pool gains little.
select shared_pool_size_for_estimate pool_size_mb,
       shared_pool_size_factor "Size Factor",
       estd_lc_size "Estd Library Cache (MB)",
       estd_lc_memory_objects "Estd Library Cache Objects",
       estd_lc_time_saved "Estd Time Saved (s)",
       estd_lc_time_saved_factor "Estd Time Saved Factor",
       estd_lc_memory_object_hits "Estd Object Hits"
  from stats$shared_pool_advice
 where snap_id = :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by shared_pool_size_for_estimate
