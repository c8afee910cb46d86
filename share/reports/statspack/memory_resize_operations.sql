--| The dynamic memory components of the SGA and PGA at the end snapshot: current, minimum and maximum
--| size, the resize operations during the interval and since startup, and the type, mode and time of
--| the last operation. Frequent grow and shrink of the shared pool against the buffer cache points at
--| a MEMORY_TARGET or SGA_TARGET too small, or a minimum size worth setting.
select e.component,
       round(e.current_size / 1048576, 2) "Current Size (MB)",
       round(e.min_size / 1048576, 2) "Min Size (MB)",
       round(e.max_size / 1048576, 2) "Max Size (MB)",
       round(e.user_specified_size / 1048576, 2) "User Specified Size (MB)",
       greatest(e.oper_count - nvl(b.oper_count, 0), 0) "Resize Operations",
       e.oper_count "Operations Since Startup",
       e.last_oper_type "Last Operation",
       e.last_oper_mode "Last Operation Mode",
       e.last_oper_time "Last Operation Time",
       round(e.granule_size / 1048576, 2) "Granule Size (MB)"
  from stats$memory_dynamic_comps e, stats$memory_dynamic_comps b
 where e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.component(+) = e.component
 order by greatest(e.oper_count - nvl(b.oper_count, 0), 0) desc, e.component
